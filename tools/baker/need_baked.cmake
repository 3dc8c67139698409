# Fails the build when the atlases that QUELBRINE_BAKED_FROM names have not been baked.
if(NOT EXISTS ${CATALOGUE})
  message(FATAL_ERROR "No baked atlases at ${CATALOGUE}: build the default preset first, which bakes them.")
endif()
