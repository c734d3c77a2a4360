# Every folder under tests/ that holds "*_test.cpp" files becomes one test
# program (one CTest entry): portable tests run natively and under Wine,
# "*.Win_test.cpp" only under Wine. scripts/wine-tests.sh runs the Wine tests
# in two lanes at once; a folder's test.cmake puts its tests in the second by
# giving them the label "lane2".
enable_testing()
if(WIN32)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(KRVL_GTEST GTest::gtest GTest::gmock)
else()
  find_package(GTest REQUIRED)
  set(KRVL_GTEST GTest::gtest GTest::gmock)
endif()

# tests/support: helpers shared by the test programs.
file(GLOB support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
if(NOT WIN32)
  list(FILTER support_sources EXCLUDE REGEX "\\.Win\\.cpp$")
endif()
if(support_sources)
  add_library(krvl_test_support STATIC ${support_sources})
  target_include_directories(krvl_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(krvl_test_support PUBLIC krvl_core ${KRVL_GTEST})
  target_compile_definitions(krvl_test_support PRIVATE KRVL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(WIN32)
    target_link_libraries(krvl_test_support PUBLIC ws2_32)
  endif()
  set(KRVL_TEST_SUPPORT krvl_test_support)
endif()

# One main for every test program, compiled once.
add_library(krvl_test_main OBJECT ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
target_link_libraries(krvl_test_main PUBLIC ${KRVL_GTEST})

file(GLOB_RECURSE test_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
set(test_dirs)
foreach(f ${test_files})
  get_filename_component(d ${f} DIRECTORY)
  list(APPEND test_dirs ${d})
endforeach()
list(REMOVE_DUPLICATES test_dirs)

foreach(d ${test_dirs})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${d})
  string(REPLACE "/" "_" tname "${rel}")
  file(GLOB portable CONFIGURE_DEPENDS ${d}/*_test.cpp)
  list(FILTER portable EXCLUDE REGEX "\\.Win_test\\.cpp$")
  set(srcs ${portable})
  if(WIN32)
    file(GLOB wsrcs CONFIGURE_DEPENDS ${d}/*.Win_test.cpp)
    list(APPEND srcs ${wsrcs})
  endif()
  if(srcs)
    add_executable(test_${tname} ${srcs})
    target_include_directories(test_${tname} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    if(WIN32)
      # The code under test keeps the tree's -O2; the tests' own code at -O1
      # builds in about two thirds of the time.
      target_compile_options(test_${tname} PRIVATE -O1)
      target_link_libraries(test_${tname} PRIVATE krvl_test_main ${KRVL_TEST_SUPPORT} krvl_core ${KRVL_GTEST} ${KRVL_WIN_LIBS})
    else()
      target_link_libraries(test_${tname} PRIVATE krvl_test_main ${KRVL_TEST_SUPPORT} krvl_core ${KRVL_GTEST})
    endif()
    add_test(NAME ${tname} COMMAND test_${tname})
    set_tests_properties(${tname} PROPERTIES TIMEOUT 600)
    # A folder's extra runs of its program (another locale, a filter) live beside its tests.
    include(${d}/test.cmake OPTIONAL)
  endif()
endforeach()

# bench/NAME/*.cpp (and *.rc): benchmark programs (not tests), built beside the
# tests so they can drive the programs with the test helpers.
if(WIN32)
  file(GLOB bench_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*)
  foreach(bdir ${bench_dirs})
    file(GLOB bsrc CONFIGURE_DEPENDS ${bdir}/*.cpp)
    if(IS_DIRECTORY ${bdir} AND bsrc)
      get_filename_component(bname ${bdir} NAME)
      file(GLOB brc CONFIGURE_DEPENDS ${bdir}/*.rc)
      add_executable(${bname} ${bsrc} ${brc})
      target_link_libraries(${bname} PRIVATE ${KRVL_TEST_SUPPORT} krvl_core ${KRVL_WIN_LIBS} ws2_32)
      target_link_options(${bname} PRIVATE -municode)
      # The yardstick is a GUI program like the one it is compared with.
      if(bname MATCHES "^minimal_")
        set_target_properties(${bname} PROPERTIES WIN32_EXECUTABLE ON)
      endif()
    endif()
  endforeach()
endif()
