# One library per layer of the house, each linked only to the layers below it
# (the same table cmake/layers.py checks every include against). In a folder,
# "X.cpp" is portable and built everywhere; "X.Win.cpp" only for Windows.
include(cmake/QrEncoder.cmake)

if(WIN32)
  include(cmake/delay-import.cmake)
  set(KRVL_WIN_LIBS ${KRVL_DELAY_LIBS} user32 gdi32 advapi32 version uuid)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

set(KRVL_ENTRY ${CMAKE_SOURCE_DIR}/app/main.Win.cpp)

# krvl_layer(NAME FOLDER DEPENDS lib... [WIN_DEPENDS lib...]): the folder's
# sources as one static library (an interface library where this tree builds
# none of them). WIN_DEPENDS are what only its .Win.cpp files use: the native
# and fuzz trees build none of those, so they never build these either.
function(krvl_layer name folder)
  cmake_parse_arguments(arg "" "" "DEPENDS;WIN_DEPENDS" ${ARGN})
  if(WIN32)
    list(APPEND arg_DEPENDS ${arg_WIN_DEPENDS})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(REMOVE_ITEM srcs ${KRVL_ENTRY})
  if(NOT WIN32)
    list(FILTER srcs EXCLUDE REGEX "\\.Win\\.cpp$")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${arg_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY KRVL_LAYER_LIBRARIES ${name})
endfunction()

krvl_layer(krvl_base base DEPENDS nlohmann_json_headers)
krvl_layer(krvl_base_win base/win DEPENDS krvl_base ${KRVL_WIN_LIBS})
krvl_layer(krvl_ui_core ui/core DEPENDS krvl_base)
krvl_layer(krvl_ui_style ui/style DEPENDS krvl_ui_core)
krvl_layer(krvl_ui_controls ui/controls DEPENDS krvl_ui_style)
krvl_layer(krvl_ui_layout ui/layout DEPENDS krvl_ui_controls)
krvl_layer(krvl_ui_form ui/form DEPENDS krvl_ui_layout)
krvl_layer(krvl_ui_testing ui/testing DEPENDS krvl_ui_form)
krvl_layer(krvl_ui_win ui/win DEPENDS krvl_ui_form krvl_base_win)
# qx is one layer in three libraries: its utilities and command-line units
# need the toolkit only on their Windows side, so payment stands on the base alone
# wherever that side is not built.
krvl_layer(krvl_qx_utils qx/utils DEPENDS krvl_base qr_encoder WIN_DEPENDS krvl_ui_win)
krvl_layer(krvl_qx_cli qx/cli DEPENDS krvl_base WIN_DEPENDS krvl_ui_win)
krvl_layer(krvl_qx_fix qx/fix DEPENDS krvl_ui_win)
add_library(krvl_qx INTERFACE)
target_link_libraries(krvl_qx INTERFACE krvl_qx_utils krvl_qx_cli krvl_qx_fix)
krvl_layer(krvl_payment payment DEPENDS krvl_qx_utils krvl_qx_cli WIN_DEPENDS krvl_base_win)
krvl_layer(krvl_forms forms DEPENDS krvl_payment krvl_qx krvl_ui_win)
krvl_layer(krvl_app app DEPENDS krvl_forms krvl_ui_testing)

# Everything but the entry point, for the test programs and tools.
add_library(krvl_core INTERFACE)
target_link_libraries(krvl_core INTERFACE krvl_app)

# Every include is checked against the layers at each build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE krvl_checked CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/base/*.[ch]* ${CMAKE_SOURCE_DIR}/ui/*.[ch]*
     ${CMAKE_SOURCE_DIR}/qx/*.[ch]* ${CMAKE_SOURCE_DIR}/payment/*.[ch]* ${CMAKE_SOURCE_DIR}/forms/*.[ch]*
     ${CMAKE_SOURCE_DIR}/app/*.[ch]*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.ok
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/layers.py ${CMAKE_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.ok
  DEPENDS ${krvl_checked} ${CMAKE_SOURCE_DIR}/cmake/layers.py
  VERBATIM)
add_custom_target(krvl_layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.ok)

if(WIN32)
  include(cmake/resources.cmake OPTIONAL)
  include(cmake/layouts.cmake)
  add_executable(krvl-scheme WIN32 ${KRVL_ENTRY} ${KRVL_RESOURCE_FILES})
  # Stripped: the symbols and debug sections of the static runtime doubled
  # the file that every clicked link has the loader read.
  target_link_options(krvl-scheme PRIVATE -municode $<$<CONFIG:Release>:-s>)
  target_link_libraries(krvl-scheme PRIVATE krvl_app)
  add_dependencies(krvl-scheme ${KRVL_RESOURCE_DEPENDS})
  # Each folder under tools/ is one test program.
  file(GLOB tool_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*)
  foreach(tdir ${tool_dirs})
    if(IS_DIRECTORY ${tdir})
      file(GLOB tsrc CONFIGURE_DEPENDS ${tdir}/*.cpp)
      if(tsrc)
        get_filename_component(tname ${tdir} NAME)
        add_executable(${tname} ${tsrc})
        target_link_libraries(${tname} PRIVATE krvl_core ws2_32)
        target_link_options(${tname} PRIVATE -municode)
        # A tool's own settings (e.g. the GUI subsystem) live beside its sources.
        include(${tdir}/tool.cmake OPTIONAL)
      endif()
    endif()
  endforeach()
endif()

if(KRVL_FUZZ)
  include(cmake/fuzz.cmake)
else()
  include(cmake/tests.cmake)
endif()
