if(WIN32)
  set_tests_properties(ui_popup PROPERTIES LABELS lane2)
endif()
