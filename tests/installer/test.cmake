# The setup and the zip: scripts/package.sh makes them (signed with a throwaway
# certificate) for the Wine tests, which run each suite in a fresh prefix.
if(WIN32)
  set(installer_dist ${CMAKE_BINARY_DIR}/installer-dist)
  add_test(NAME installer_package COMMAND ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${installer_dist} ${CMAKE_BINARY_DIR})
  set_tests_properties(installer_package PROPERTIES TIMEOUT 300 FIXTURES_SETUP installer_dist)
  set_target_properties(test_installer PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/fresh-prefix.sh)
  set_tests_properties(installer PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED installer_dist
                       ENVIRONMENT "KRVL_DIST=${installer_dist}")
  set_tests_properties(installer_package installer PROPERTIES LABELS lane2)
endif()
