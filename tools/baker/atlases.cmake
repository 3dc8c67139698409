# Every art/<atlas>/ folder is baked into baked/<atlas>/ beside the binaries, when its files or the baker change.
# `atlases` is what the game depends on. With QUELBRINE_BAKED_FROM set, another build's atlases are used as
# they are.
set(baked ${CMAKE_BINARY_DIR}/baked)

if(QUELBRINE_BAKED_FROM)
  file(CREATE_LINK ${QUELBRINE_BAKED_FROM} ${baked} SYMBOLIC)
  add_custom_target(atlases
    COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${QUELBRINE_BAKED_FROM}/sprites.json -P ${CMAKE_CURRENT_LIST_DIR}/need_baked.cmake
    VERBATIM)
  return()
endif()

file(GLOB folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/*)
set(indexes)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  cmake_path(GET folder FILENAME atlas)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.svg ${folder}/*.xml)
  add_custom_command(
    OUTPUT ${baked}/${atlas}/index.json
    COMMAND quelbrine-bake art/${atlas} ${baked}/${atlas}
    DEPENDS quelbrine-bake ${sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Baking the atlas ${atlas}"
    VERBATIM)
  list(APPEND indexes ${baked}/${atlas}/index.json)
endforeach()

add_custom_command(
  OUTPUT ${baked}/sprites.json
  COMMAND quelbrine-bake --catalogue ${baked}/sprites.json ${indexes}
  DEPENDS quelbrine-bake ${indexes}
  COMMENT "Checking that sprite names are unique across atlases"
  VERBATIM)
add_custom_target(atlases ALL DEPENDS ${baked}/sprites.json)
