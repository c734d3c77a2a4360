# Writes the module-definition file of one system library from MinGW's import
# library: every function it exports, for dlltool to make a delay-import
# library from. Run with -DNM= -DIMPORT_LIB= -DDLL= -DDEF=.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -g --defined-only ${IMPORT_LIB} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[0-9a-f]+ I __imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
string(REGEX MATCHALL "[0-9a-f]+ T [A-Za-z0-9_@?$]+" functions "${symbols}")
# Only functions: a data export has an import slot but no thunk, and cannot be delay-loaded.
set(names)
foreach(line ${functions})
  string(REGEX REPLACE "^[0-9a-f]+ T " "" name "${line}")
  # Interface and library ids are data that uuid holds, never calls.
  if(NOT name MATCHES "^(IID|LIBID|CLSID)_")
    list(APPEND names ${name})
  endif()
endforeach()
set(exports)
foreach(line ${imports})
  string(REGEX REPLACE "^[0-9a-f]+ I __imp_" "" name "${line}")
  if(name IN_LIST names)
    list(APPEND exports ${name})
  endif()
endforeach()
list(REMOVE_DUPLICATES exports)
list(JOIN exports "\n" body)
file(WRITE ${DEF} "LIBRARY ${DLL}\nEXPORTS\n${body}\n")
