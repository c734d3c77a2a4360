if(WIN32)
  add_test(NAME forms_qr_window COMMAND bash ${CMAKE_SOURCE_DIR}/tests/forms/qr_window.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(forms_qr_window PROPERTIES TIMEOUT 300)
endif()
if(WIN32)
  # The generator on this 1280 x 1024 screen at 150 % (fits) and at 200 % (scrolls).
  add_test(NAME forms_generator_150 COMMAND test_forms --gtest_filter=GeneratorWindow.OpensInside*)
  set_tests_properties(forms_generator_150 PROPERTIES FIXTURES_REQUIRED prefix144 TIMEOUT 300
                       ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-144")
  add_test(NAME wineprefix_192 COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-prefix-dpi.sh 192)
  set_tests_properties(wineprefix_192 PROPERTIES FIXTURES_SETUP prefix192 TIMEOUT 300)
  add_test(NAME forms_generator_200
           COMMAND test_forms --gtest_also_run_disabled_tests
                   --gtest_filter=GeneratorWindow.OpensInside*:GeneratorWindow.DISABLED_At200*)
  set_tests_properties(forms_generator_200 PROPERTIES FIXTURES_REQUIRED prefix192 TIMEOUT 300
                       ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-192")
  set_tests_properties(forms_generator_150 wineprefix_192 forms_generator_200 PROPERTIES LABELS lane2)
endif()
