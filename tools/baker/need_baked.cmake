# Fails the build when the atlases that QUELBRINE_BAKED_FROM names have not been baked yet.
file(GLOB indexes ${BAKED}/*/index.txt)
if(NOT indexes)
  message(FATAL_ERROR "No baked atlases in ${BAKED}: build the default preset first, which bakes them.")
endif()
