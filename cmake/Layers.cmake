# Layers are object libraries: components register themselves by name, and a static library would drop
# those that only a template asks for.

# add_layer(<name> <folder> [USES <layer>...] [LIBRARIES <library>...])
function(add_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "USES;LIBRARIES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "main\\.cpp$")
  if(sources)
    add_library(${name} OBJECT ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} ${arg_USES} ${arg_LIBRARIES})
  layers_below(below ${arg_USES})
  set_target_properties(${name} PROPERTIES LAYERS_BELOW "${below}")
endfunction()

# The given layers and all that they use.
function(layers_below result)
  set(all ${ARGN})
  foreach(layer ${ARGN})
    get_target_property(below ${layer} LAYERS_BELOW)
    list(APPEND all ${below})
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${result} ${all} PARENT_SCOPE)
endfunction()

# add_program(<name> SOURCES <file>... [USES <layer>...] [LIBRARIES <library>...])
function(add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  layers_below(layers ${arg_USES})
  target_link_libraries(${name} PRIVATE ${layers} ${arg_LIBRARIES})
endfunction()

# Programs find their content beside themselves.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/resources SYMBOLIC)
