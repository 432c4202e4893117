# make install and make package: one relocatable tree. Every program finds what it needs relative
# to its own folder (host/module/ProgramFiles.h), in the build tree as in the installed one:
#
#   bin/tessaline                          the native program (RUNPATH $ORIGIN/../lib/tessaline)
#   lib/tessaline/libplatform.so           our MFC and Win32 stand-in, shared by program and module
#   lib/tessaline/Tessaline.uorx           the native build's module (and the user guide beside it)
#   lib/tessaline/wine/tessaline.exe.so    the Wine build's program, with its module and the user
#   lib/tessaline/wine/Tessaline.uorx        guide beside it (the Help button opens MODULE.pdf)
#   lib/tessaline/wine/Tessaline.pdf
#   share/tessaline/web/                   what the host supplies to a page (jQuery, Font Awesome)
#                                          and the two plug-ins the module embeds, as npm lays them out
#   share/tessaline/scripts/wine-prefix    makes the private Wine prefix of tessaline edit
#   share/doc/tessaline/                   the user guide, LICENSE and the licences of what we bring in
#   share/man/man1/tessaline.1             the man page

set(TESSALINE_WINE_BINARY_DIR ${CMAKE_BINARY_DIR}/wine)
# The user guide and the man page, made by the docs target; installed when they have been made.
set(TESSALINE_USER_GUIDE ${CMAKE_BINARY_DIR}/docs/Tessaline.pdf)
set(TESSALINE_MAN_PAGE ${CMAKE_BINARY_DIR}/docs/tessaline.1)

set_target_properties(tessaline PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/tessaline")
set_target_properties(Tessaline platform PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS tessaline RUNTIME DESTINATION bin)
install(TARGETS platform LIBRARY DESTINATION lib/tessaline NAMELINK_SKIP)
install(TARGETS Tessaline LIBRARY DESTINATION lib/tessaline)
install(FILES ${TESSALINE_USER_GUIDE} DESTINATION lib/tessaline OPTIONAL)

# The Wine build (cmake --build build --target wine_build; make builds it).
install(PROGRAMS ${TESSALINE_WINE_BINARY_DIR}/host/tessaline.exe.so DESTINATION lib/tessaline/wine)
install(FILES ${TESSALINE_WINE_BINARY_DIR}/Tessaline.uorx DESTINATION lib/tessaline/wine)
install(FILES ${TESSALINE_USER_GUIDE} DESTINATION lib/tessaline/wine OPTIONAL)

# The Help button reaches the desktop's viewer through open-document (set up by wine-prefix).
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/wine-prefix ${CMAKE_SOURCE_DIR}/scripts/open-document
        DESTINATION share/tessaline/scripts)

set(web share/tessaline/web)
install(FILES ${TESSALINE_NODE_MODULES}/jquery/dist/jquery.min.js DESTINATION ${web}/jquery/dist)
# The readable stylesheet and the TrueType font are what the publisher cuts the page's icons
# from; the whole set stays for a machine without the subsetter.
install(FILES ${TESSALINE_NODE_MODULES}/font-awesome/css/font-awesome.min.css
              ${TESSALINE_NODE_MODULES}/font-awesome/css/font-awesome.css
        DESTINATION ${web}/font-awesome/css)
install(FILES ${TESSALINE_NODE_MODULES}/font-awesome/fonts/fontawesome-webfont.woff2
              ${TESSALINE_NODE_MODULES}/font-awesome/fonts/fontawesome-webfont.ttf
        DESTINATION ${web}/font-awesome/fonts)
install(FILES ${TESSALINE_NODE_MODULES}/bootstrap/js/collapse.js
              ${TESSALINE_NODE_MODULES}/bootstrap/js/dropdown.js
        DESTINATION ${web}/bootstrap/js)

set(doc share/doc/tessaline)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/docs/licenses.md DESTINATION ${doc})
install(FILES ${TESSALINE_NODE_MODULES}/jquery/MIT-LICENSE.txt DESTINATION ${doc}/licenses
        RENAME jquery.txt)
install(FILES ${TESSALINE_NODE_MODULES}/bootstrap/LICENSE DESTINATION ${doc}/licenses
        RENAME bootstrap.txt)
install(FILES ${TESSALINE_NODE_MODULES}/font-awesome/README.md DESTINATION ${doc}/licenses
        RENAME font-awesome.md)
install(FILES ${TESSALINE_USER_GUIDE} DESTINATION ${doc} OPTIONAL)
install(FILES ${TESSALINE_MAN_PAGE} DESTINATION share/man/man1 OPTIONAL)

# make package: a .deb of the same tree under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Tessaline developers <tessaline@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "navigation menu module for a web-site design host")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessaline is a menu page object that adapts to the browser width. The package holds the\n"
    "tessaline command line (new, dump, set, publish, preview, demo) and its editor, which runs\n"
    "in Wine.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
# The C and C++ run-time, FreeType, fontconfig and libpng as the programs link them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
# What the programs run or read: Wine for edit (wine64: its loader and server), Xvfb and xdotool
# for edit --script (a private display, real X input), the fonts the preview and the editor draw
# with; xdg-open for the Help button's user guide.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "wine64, fonts-wine, xvfb, xdotool, fonts-liberation, fonts-font-awesome, python3, python3-fonttools,\
     python3-brotli")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
