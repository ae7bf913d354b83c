# Each library is seen by its users through an include root of its own that holds only its
# folder, so `#include "view/..."` compiles only in code that links dv_view. The root is a
# folder in the build tree with one link, <root>/<name> -> the library's source folder.
function(dv_include_root target name dir)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
