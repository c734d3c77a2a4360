if(WIN32)
  set_tests_properties(ui_win PROPERTIES LABELS lane2)
endif()
