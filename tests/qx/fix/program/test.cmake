if(WIN32)
  # Again in the prefix at 150 % (made by the scale fix's tests' fixture).
  add_test(NAME qx_fix_program_150 COMMAND test_qx_fix_program)
  set_tests_properties(qx_fix_program_150 PROPERTIES FIXTURES_REQUIRED prefix144 TIMEOUT 600
                       ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-144")
  set_tests_properties(qx_fix_program qx_fix_program_150 PROPERTIES LABELS lane2)
endif()
