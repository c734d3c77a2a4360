if(WIN32)
  set_tests_properties(uri PROPERTIES LABELS lane2)
endif()
