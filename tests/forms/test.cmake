if(WIN32)
  add_test(NAME forms_qr_window COMMAND bash ${CMAKE_SOURCE_DIR}/tests/forms/qr_window.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(forms_qr_window PROPERTIES TIMEOUT 300)
endif()
