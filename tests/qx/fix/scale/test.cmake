if(WIN32)
  # The same program once more in a prefix whose display is at 150 %.
  add_test(NAME wineprefix_144 COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-prefix-dpi.sh 144)
  set_tests_properties(wineprefix_144 PROPERTIES FIXTURES_SETUP prefix144 TIMEOUT 300)
  add_test(NAME qx_fix_scale_150
           COMMAND test_qx_fix_scale --gtest_also_run_disabled_tests --gtest_filter=ScaleComboBoxAt150.DISABLED_*)
  set_tests_properties(qx_fix_scale_150 PROPERTIES FIXTURES_REQUIRED prefix144 TIMEOUT 300
                       ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-144")
  set_tests_properties(qx_fix_scale wineprefix_144 qx_fix_scale_150 PROPERTIES LABELS lane2)
endif()
