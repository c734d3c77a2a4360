# The window layouts, style book and logo, embedded as RCDATA. The logo is
# made from the shared coin image at build time, as already decoded pixels
# (8-bit RGBA PAM): the first paint then needs no image decoder.
set(KRVL_RESOURCE_DIR ${CMAKE_SOURCE_DIR}/resources)
# A double-size variant keeps it sharp above 100 %.
set(KRVL_LOGO ${CMAKE_BINARY_DIR}/resources/imgIcon.pam)
set(KRVL_LOGO_2X ${CMAKE_BINARY_DIR}/resources/imgIcon_2x.pam)
add_custom_command(OUTPUT ${KRVL_LOGO} ${KRVL_LOGO_2X}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/resources
  COMMAND convert ${KRVL_RESOURCE_DIR}/coin.png -resize x37 -background none -gravity center -extent 64x37
          -depth 8 PAM:${KRVL_LOGO}
  COMMAND convert ${KRVL_RESOURCE_DIR}/coin.png -resize x74 -background none -gravity center -extent 128x74
          -depth 8 PAM:${KRVL_LOGO_2X}
  DEPENDS ${KRVL_RESOURCE_DIR}/coin.png
  VERBATIM)
add_custom_target(krvl_logo DEPENDS ${KRVL_LOGO} ${KRVL_LOGO_2X})
configure_file(${KRVL_RESOURCE_DIR}/ui.rc.in ${CMAKE_BINARY_DIR}/resources/ui.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/resources/ui.rc PROPERTIES
  OBJECT_DEPENDS "${KRVL_RESOURCE_DIR}/frmMain.json;${KRVL_RESOURCE_DIR}/frmCreateBIP.json;${KRVL_RESOURCE_DIR}/styleJet.json;${KRVL_LOGO};${KRVL_LOGO_2X}")
list(APPEND KRVL_RESOURCE_FILES ${CMAKE_BINARY_DIR}/resources/ui.rc)
list(APPEND KRVL_RESOURCE_DEPENDS krvl_logo)
