# The module, Tessaline.uorx, as one static library per layer, linked bottom-up; the same
# definition serves the native and the Wine build. A layer knows only the layers below it: its
# library links only theirs, and its files include only their headers (checked here at configure
# time, so a wrong include stops the configuration instead of growing a cycle).

# The layers' folders, bottom first. core/ is the top: the extension object, the module's entry
# and its exports.
set(TESSALINE_LAYERS model site output preview controls editor core)

# Adds a layer's static library from the calling folder: tessaline_add_layer(TARGET SOURCES...
# [LINKS lower layers' targets...]).
function(tessaline_add_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINKS")
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  list(FIND TESSALINE_LAYERS ${folder} level)
  if(level LESS 0)
    message(FATAL_ERROR "${folder} is not one of the module's layers (${TESSALINE_LAYERS})")
  endif()

  foreach(lower IN LISTS ARG_LINKS)
    get_property(lower_level GLOBAL PROPERTY TESSALINE_LAYER_LEVEL_${lower})
    if("${lower_level}" STREQUAL "" OR NOT lower_level LESS level)
      message(FATAL_ERROR "${target} (${folder}/) may link only the layers below it, not ${lower}")
    endif()
  endforeach()

  file(GLOB files ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" included ${line})
      list(FIND TESSALINE_LAYERS ${included} included_level)
      if(included_level GREATER level)
        message(FATAL_ERROR "${file}: ${folder}/ is below ${included}/ and may not include it")
      endif()
    endforeach()
  endforeach()

  add_library(${target} STATIC ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  if(level EQUAL 0)
    # The bottom layer brings what every layer builds on: the source root, our MFC and the
    # host's interface.
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC mfc sdk)
  endif()
  set_property(GLOBAL PROPERTY TESSALINE_LAYER_LEVEL_${target} ${level})
  set_property(GLOBAL APPEND PROPERTY TESSALINE_LAYER_TARGETS ${target})
endfunction()

# Defines the layers' libraries, tessaline_module (the top layer, which links all the others and
# brings the resources) and the shared object Tessaline.uorx beside the build's programs.
function(tessaline_add_module)
  foreach(folder IN LISTS TESSALINE_LAYERS)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_BINARY_DIR}/${folder})
  endforeach()

  # Every object of every layer, as the module's own: nothing is left out for want of a
  # reference (the exports, the classes the host creates by name), and what the layers export
  # is exported as before, while the archives linked in (our MFC) export nothing.
  get_property(layers GLOBAL PROPERTY TESSALINE_LAYER_TARGETS)
  set(objects)
  foreach(layer IN LISTS layers)
    list(APPEND objects $<TARGET_OBJECTS:${layer}>)
  endforeach()
  add_library(Tessaline MODULE ${objects})
  # For the resources and our MFC.
  target_link_libraries(Tessaline PRIVATE tessaline_module)
  set_target_properties(Tessaline PROPERTIES PREFIX "" SUFFIX ".uorx"
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  if(TESSALINE_WINE)
    # A Winelib library with the five exports and the compiled resource script. Its copy of our
    # MFC stays its own: nothing of it is exported for the host's copy to bind to. wineg++ -o
    # NAME writes NAME.so; the host loads the file by the module's own name.
    target_link_options(Tessaline PRIVATE -shared ${CMAKE_SOURCE_DIR}/core/Tessaline.def
                        -Wl,--exclude-libs,ALL)
    set_property(TARGET Tessaline APPEND PROPERTY LINK_DEPENDS
                 ${CMAKE_SOURCE_DIR}/core/Tessaline.def)
    add_custom_command(TARGET Tessaline POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E rename ${CMAKE_BINARY_DIR}/Tessaline.uorx.so
              ${CMAKE_BINARY_DIR}/Tessaline.uorx
      VERBATIM)
  elseif(NOT TESSALINE_SANITIZE)
    # Under the sanitizers their run-time lives in the program that loads the module.
    target_link_options(Tessaline PRIVATE -Wl,--no-undefined)
  endif()

  add_subdirectory(${CMAKE_SOURCE_DIR}/res ${CMAKE_BINARY_DIR}/res)
endfunction()
