# libFuzzer targets: tests/fuzz/NAME_fuzz.cpp, with a seed corpus in tests/fuzz/corpus/NAME.
# They share the tests' model of how Windows programs split a command line.
#
# Only the units the fuzzers reach are built here: the rest of the core (the
# toolkit's forms and controls) never links into a fuzzer and was most of this
# tree's build. A fuzzer that comes to need another unit fails to link naming
# it: add its file to the list.
set(fuzzed_units ui/Text.cpp ui/CommandLine.cpp ui/PlatformServices.cpp qx/cli/QX.CLI.Quote.cpp
    qx/utils/QX.Utils.DateTime.cpp qx/utils/QX.Utils.FormatSettings.cpp payment/uBIP.cpp
    payment/uCoinMarketCap.cpp payment/uRESTClient.cpp)
list(TRANSFORM fuzzed_units PREPEND ${CMAKE_SOURCE_DIR}/)
add_library(krvl_fuzzed STATIC ${fuzzed_units})
target_include_directories(krvl_fuzzed PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(krvl_fuzzed PUBLIC nlohmann_json_headers)
set_target_properties(krvl_core qr_encoder PROPERTIES EXCLUDE_FROM_ALL ON)

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(f ${fuzz_sources})
  get_filename_component(fname ${f} NAME_WE)
  add_executable(${fname} ${f} ${CMAKE_SOURCE_DIR}/tests/support/CommandLineSplit.cpp)
  target_include_directories(${fname} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${fname} PRIVATE krvl_fuzzed)
  target_link_options(${fname} PRIVATE -fsanitize=fuzzer)
endforeach()
