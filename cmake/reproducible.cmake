# The release is rebuilt bit for bit by anyone: no folder of this checkout or
# of its build tree may reach an object file (__FILE__, debug info).
# The build tree usually lies inside the source tree, and GCC tries the last
# map first: the build tree's map comes last.
add_compile_options(
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
  -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)
