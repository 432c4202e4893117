# The Wine build: our MFC subset over Wine's Win32, and the tests of the window classes. Wine's
# import libraries stand where the native build has the stand-in.
set(TESSALINE_WRC /usr/lib/wine/wrc)
# A Winelib program is a shared object that Wine loads: everything is -fPIC, never -fPIE.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
add_compile_options(-fPIC)

# Compiles a resource script with wrc and links it into target (which may live in another folder).
function(tessaline_add_resources target script)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "INCLUDES;DEPENDS;DEFINES")
  get_filename_component(name ${script} NAME_WE)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.res)
  set(includes)
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND includes -I${dir})
  endforeach()
  foreach(define IN LISTS ARG_DEFINES)
    list(APPEND includes -D${define})
  endforeach()
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${TESSALINE_WRC} --nostdinc -I/usr/include/wine/wine/windows ${includes}
            -DTESSALINE_WINE -o ${res} ${script}
    DEPENDS ${script} ${ARG_DEPENDS}
    IMPLICIT_DEPENDS C ${script}
    COMMENT "Compiling ${name}.rc"
    VERBATIM)
  add_custom_target(${target}_${name}_res DEPENDS ${res})
  add_dependencies(${target} ${target}_${name}_res)
  target_link_options(${target} PRIVATE ${res})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${res})
endfunction()

# Runs a Winelib program of this build in the build's own prefix and, without TESSALINE_DISPLAY,
# on a private X server.
set(TESSALINE_WINE_RUN ${CMAKE_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR})


# The tests share one X server and Wine session, started before the first and ended after the last.
add_test(NAME wine_session_start COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-session start ${CMAKE_BINARY_DIR})
add_test(NAME wine_session_stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-session stop ${CMAKE_BINARY_DIR})
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session)

# A test program of this build, run in the session.
function(tessaline_add_wine_test target)
  add_test(NAME ${target} COMMAND ${TESSALINE_WINE_RUN} $<TARGET_FILE:${target}>.so)
  set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine_session TIMEOUT 300)
endfunction()

add_subdirectory(platform)
add_subdirectory(sdk)

# The module, as in the native build, over our MFC on Wine.
include(${CMAKE_CURRENT_LIST_DIR}/TessalineModule.cmake)
tessaline_add_module()

# What the host and the tests share to drive windows.
add_subdirectory(tools/windriver)

# The host, as a Winelib program that loads the module through Wine's LoadLibrary.
add_subdirectory(host)

add_subdirectory(tests/support/win32ui)
add_subdirectory(tests/platform/mfc)
add_subdirectory(tests/wine)
add_subdirectory(tests/platform/gdi)
add_subdirectory(tests/platform)
add_subdirectory(tests/controls)
add_subdirectory(tests/editor)
add_subdirectory(tests/host/edit)
add_subdirectory(bench/editor)
