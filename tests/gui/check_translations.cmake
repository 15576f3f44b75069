# Fails when a message catalogue lacks a translation: runs lupdate over the sources into copies of
# translations/*.ts (the tree stays untouched) and looks for unfinished or empty entries.
# Arguments: -DLUPDATE=<lupdate> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch folder>
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB ts_files ${SOURCE_DIR}/translations/*.ts)
if(NOT ts_files)
  message(FATAL_ERROR "no .ts files in ${SOURCE_DIR}/translations")
endif()
set(copies)
foreach(ts ${ts_files})
  get_filename_component(name ${ts} NAME)
  configure_file(${ts} ${WORK_DIR}/${name} COPYONLY)
  list(APPEND copies ${WORK_DIR}/${name})
endforeach()
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -no-obsolete -I ${SOURCE_DIR}/src -extensions cpp,h
          ${SOURCE_DIR}/src/ui ${SOURCE_DIR}/src/platform ${SOURCE_DIR}/src/core -ts ${copies}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${rc}): ${out} ${err}")
endif()
set(problems 0)
foreach(copy ${copies})
  get_filename_component(name ${copy} NAME)
  file(READ ${copy} text)
  # Entries lupdate added or that were never translated are "unfinished"; a finished entry must not
  # be empty either.
  string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<[a-z]*comment>[^<]*</[a-z]*comment>[ \t\r\n]*)*<translation( type=\"unfinished\")?>(</translation>)?"
         entries "${text}")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "type=\"unfinished\"" OR entry MATCHES "<translation></translation>$")
      string(REGEX MATCH "<source>([^<]*)</source>" src "${entry}")
      message("${name}: untranslated: ${CMAKE_MATCH_1}")
      math(EXPR problems "${problems} + 1")
    endif()
  endforeach()
endforeach()
if(problems GREATER 0)
  message(FATAL_ERROR "${problems} text(s) without translation; translate them in translations/*.ts "
                      "(cmake --build build --target update_translations adds new texts)")
endif()
message("message catalogues complete")
