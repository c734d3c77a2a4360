# libFuzzer targets: tests/fuzz/NAME_fuzz.cpp, with a seed corpus in tests/fuzz/corpus/NAME.
# They share the tests' model of how Windows programs split a command line.
# Each links the layer it reads through; only what that pulls in is built.
set(krvl_fuzzed_layers krvl_payment)
get_property(krvl_layer_libraries GLOBAL PROPERTY KRVL_LAYER_LIBRARIES)
set_target_properties(${krvl_layer_libraries} qr_encoder PROPERTIES EXCLUDE_FROM_ALL ON)

add_library(krvl_fuzz_support OBJECT ${CMAKE_SOURCE_DIR}/tests/support/CommandLineSplit.cpp)
target_include_directories(krvl_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(f ${fuzz_sources})
  get_filename_component(fname ${f} NAME_WE)
  add_executable(${fname} ${f})
  target_link_libraries(${fname} PRIVATE krvl_fuzz_support ${krvl_fuzzed_layers})
  target_link_options(${fname} PRIVATE -fsanitize=fuzzer)
endforeach()
