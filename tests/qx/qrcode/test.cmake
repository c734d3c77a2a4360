if(NOT WIN32 AND NOT KRVL_FUZZ)
  add_test(NAME qr_encoder_fetch COMMAND bash ${CMAKE_SOURCE_DIR}/tests/qx/qrcode/encoder_fetch.sh)
  set_tests_properties(qr_encoder_fetch PROPERTIES TIMEOUT 300)
endif()
