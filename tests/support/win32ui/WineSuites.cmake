# Each GoogleTest suite of a Wine test program as a CTest entry of its own, TARGET.SUITE, run with
# --gtest_filter=SUITE.* in the tests' session, so that `ctest -R` selects suites and suites that
# share nothing run side by side. SERIAL suites run alone: those that need the keyboard focus, the
# pointer or the activation of their windows, which another program's windows would take. ARGS go
# before the filter, ENVIRONMENT to every entry; EXCLUDE names tests (SUITE.TEST) that no entry
# runs. TARGET.suites checks that the list names every suite the program has, so that a new suite
# cannot go unrun.
function(tessaline_add_wine_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SUITES;SERIAL;ARGS;ENVIRONMENT;EXCLUDE")
  set(all ${ARG_SUITES} ${ARG_SERIAL})
  list(SORT all)
  set(excluded "")
  if(ARG_EXCLUDE)
    string(REPLACE ";" ":" excluded "-${ARG_EXCLUDE}")
  endif()
  foreach(suite IN LISTS all)
    set(name ${target}.${suite})
    add_test(NAME ${name}
             COMMAND ${TESSALINE_WINE_RUN} $<TARGET_FILE:${target}>.so ${ARG_ARGS}
                     --gtest_filter=${suite}.*${excluded})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_session TIMEOUT 300)
    if(ARG_ENVIRONMENT)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    if(suite IN_LIST ARG_SERIAL)
      set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
  add_test(NAME ${target}.suites
           COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/check_suites.sh ${TESSALINE_WINE_RUN}
                   $<TARGET_FILE:${target}>.so ${all})
  set_tests_properties(${target}.suites PROPERTIES FIXTURES_REQUIRED wine_session TIMEOUT 120)
endfunction()
