option(QUELBRINE_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
set(QUELBRINE_BAKED_FROM "" CACHE PATH "Use the atlases of another build instead of baking them again")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# GCC 12 sees overlapping copies in plain std::string concatenation, hence no-restrict.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)
# The game's rules say where a value is rounded, so a multiply and an add are never fused.
add_compile_options(-ffp-contract=off)

if(QUELBRINE_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(-Og -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS -Wno-maybe-uninitialized ${sanitizers})
  add_link_options(${sanitizers})
else()
  add_compile_options(-O2 -g1)
endif()
