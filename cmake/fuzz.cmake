# libFuzzer targets: tests/fuzz/NAME_fuzz.cpp, with a seed corpus in tests/fuzz/corpus/NAME.
# They share the tests' model of how Windows programs split a command line.
# Each links the layer it reads through; only what that pulls in is built.
set(krvl_fuzzed_layers krvl_payment)
set_target_properties(qr_encoder PROPERTIES EXCLUDE_FROM_ALL ON)

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(f ${fuzz_sources})
  get_filename_component(fname ${f} NAME_WE)
  add_executable(${fname} ${f} ${CMAKE_SOURCE_DIR}/tests/support/CommandLineSplit.cpp)
  target_include_directories(${fname} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${fname} PRIVATE ${krvl_fuzzed_layers})
  target_link_options(${fname} PRIVATE -fsanitize=fuzzer)
endforeach()
