# The program in a plain prefix of its own, in English and in Japanese.
if(WIN32)
  set_target_properties(test_ui_fonts PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/plain-prefix.sh)
  add_test(NAME ui_fonts_ja COMMAND test_ui_fonts)
  set_tests_properties(ui_fonts PROPERTIES ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8")
  set_tests_properties(ui_fonts_ja PROPERTIES TIMEOUT 300 ENVIRONMENT "LANG=ja_JP.UTF-8;LC_ALL=ja_JP.UTF-8")
  set_tests_properties(ui_fonts ui_fonts_ja PROPERTIES LABELS lane2)
endif()
