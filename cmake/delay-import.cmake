# The system libraries that only some paths of the tool need are linked as
# delay imports: a library loads at the first call into it, not at process
# start (a clicked link never loads GDI+ or WinHTTP). base/win/DelayLoad.Win.h is
# the other half: code asks there before its first call. Sets KRVL_DELAY_LIBS.
set(KRVL_DELAY_IMPORTED gdiplus winhttp shell32 ole32 oleaut32 oleacc comdlg32 comctl32)
find_program(KRVL_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)
find_program(KRVL_NM NAMES x86_64-w64-mingw32-nm REQUIRED)
set(KRVL_DELAY_LIBS)
foreach(lib ${KRVL_DELAY_IMPORTED})
  find_library(KRVL_IMPLIB_${lib} NAMES lib${lib}.a REQUIRED)
  set(def ${CMAKE_BINARY_DIR}/delayimp/${lib}.def)
  set(out ${CMAKE_BINARY_DIR}/delayimp/lib${lib}_delay.a)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DNM=${KRVL_NM} -DIMPORT_LIB=${KRVL_IMPLIB_${lib}} -DDLL=${lib}.dll -DDEF=${def}
            -P ${CMAKE_SOURCE_DIR}/cmake/delay-import-def.cmake
    COMMAND ${KRVL_DLLTOOL} -d ${def} -y ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/delay-import-def.cmake
    VERBATIM)
  add_custom_target(krvl_delay_${lib} DEPENDS ${out})
  add_library(krvl_delay::${lib} STATIC IMPORTED GLOBAL)
  # The plain import library follows for what is not a function call (GDI+'s
  # cached format objects live in it); the calls resolve from the delay library first.
  # Not for oleacc: its import library lists interface ids (IID_IAccessible)
  # as if the DLL exported them, and the bytes found there are no GUID; uuid has them.
  set(plain ${lib})
  if(lib STREQUAL "oleacc")
    set(plain uuid)
  endif()
  set_target_properties(krvl_delay::${lib} PROPERTIES IMPORTED_LOCATION ${out} INTERFACE_LINK_LIBRARIES ${plain})
  add_dependencies(krvl_delay::${lib} krvl_delay_${lib})
  list(APPEND KRVL_DELAY_LIBS krvl_delay::${lib})
endforeach()
