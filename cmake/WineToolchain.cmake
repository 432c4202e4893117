# The Wine build: Winelib programs and libraries made by wineg++ against Wine's headers.
set(CMAKE_C_COMPILER /usr/lib/wine/winegcc)
set(CMAKE_CXX_COMPILER /usr/lib/wine/wineg++)
# wineg++ -o NAME.exe writes NAME.exe (a starter script) and NAME.exe.so (the program).
set(CMAKE_EXECUTABLE_SUFFIX .exe)
set(CMAKE_EXECUTABLE_SUFFIX_CXX .exe)
set(CMAKE_EXECUTABLE_SUFFIX_C .exe)
# Text is UTF-16 char16_t as in the native build (WCHAR is wchar_t only with WINE_UNICODE_NATIVE);
# wchar_t keeps its Linux size so that the C++ libraries of the system work unchanged.
set(CMAKE_CXX_FLAGS_INIT "-fno-short-wchar -UWINE_UNICODE_NATIVE -DUNICODE -D_UNICODE -DNOMINMAX -DTESSALINE_WINE -include ${CMAKE_CURRENT_LIST_DIR}/../platform/winelib/linux_cxx.h")
set(CMAKE_C_FLAGS_INIT "-fno-short-wchar -UWINE_UNICODE_NATIVE -DUNICODE -D_UNICODE -DNOMINMAX -DTESSALINE_WINE")
# CMake cannot run its compiler probes through the starter scripts; wineg++ is g++ underneath.
set(CMAKE_C_COMPILER_FORCED TRUE)
set(CMAKE_CXX_COMPILER_FORCED TRUE)
set(CMAKE_C_COMPILER_ID GNU)
set(CMAKE_CXX_COMPILER_ID GNU)
execute_process(COMMAND g++ -dumpfullversion OUTPUT_VARIABLE _gnu_version OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CMAKE_C_COMPILER_VERSION ${_gnu_version})
set(CMAKE_CXX_COMPILER_VERSION ${_gnu_version})
set(CMAKE_LIBRARY_ARCHITECTURE x86_64-linux-gnu)
set(CMAKE_SIZEOF_VOID_P 8)
# Forced compilers are not probed for their language levels either.
set(CMAKE_CXX_STANDARD_COMPUTED_DEFAULT 17)
set(CMAKE_CXX_STANDARD_DEFAULT 17)
set(CMAKE_CXX_COMPILE_FEATURES cxx_std_98 cxx_std_11 cxx_std_14 cxx_std_17 cxx_std_20 cxx_std_23)
set(CMAKE_C_STANDARD_COMPUTED_DEFAULT 17)
set(CMAKE_C_STANDARD_DEFAULT 17)
set(CMAKE_C_COMPILE_FEATURES c_std_90 c_std_99 c_std_11 c_std_17)
# Nor for the folders they search anyway; naming /usr/include again would break #include_next.
# g++ under wineg++ says which they are.
function(_tessaline_search_list lang out)
  execute_process(COMMAND ${lang} -E -x ${ARGN} - -v INPUT_FILE /dev/null OUTPUT_QUIET
                  ERROR_VARIABLE log RESULT_VARIABLE result)
  string(REGEX MATCH "#include <\\.\\.\\.> search starts here:\n(.*)\nEnd of search list" found "${log}")
  if(NOT result EQUAL 0 OR NOT found)
    message(FATAL_ERROR "${lang} did not give its include search list:\n${log}")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" dirs)
  string(REGEX REPLACE "[ \t]*\n[ \t]*" ";" dirs "${dirs}")
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()
_tessaline_search_list(g++ CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES c++)
_tessaline_search_list(gcc CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES c)
