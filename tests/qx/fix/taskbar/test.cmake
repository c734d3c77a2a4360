if(WIN32)
  set_tests_properties(qx_fix_taskbar PROPERTIES LABELS lane2)
endif()
