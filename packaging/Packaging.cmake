# Desktop integration and the Debian package: the menu entry, the AppStream metainfo and the
# icon (SVG, and PNG sizes rendered at build time with QtSvg), installed next to the executable,
# and CPack's DEB generator with the runtime dependencies computed by dpkg-shlibdeps. One
# package carries everything: the program, the batch command, and the computing core's static
# library with its headers (a second, -dev package would need every install rule split into
# CPack components for a few small files).

include(GNUInstallDirs)

set(MENSOLIN_APP_ID org.example.mensolin)
set(MENSOLIN_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})
set(icon_dir ${CMAKE_BINARY_DIR}/packaging/icons)

set(icon_pngs)
foreach(size IN LISTS MENSOLIN_ICON_SIZES)
    set(png ${icon_dir}/${size}x${size}/${MENSOLIN_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}/${size}x${size}
        COMMAND mensolin_svg_render ${packaging_dir}/${MENSOLIN_APP_ID}.svg ${png} 1 ${size}
        DEPENDS mensolin_svg_render ${packaging_dir}/${MENSOLIN_APP_ID}.svg
        COMMENT "Rendering the application icon to PNG, ${size} px"
        VERBATIM)
    list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(mensolin_icons ALL DEPENDS ${icon_pngs})

install(FILES ${packaging_dir}/${MENSOLIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metainfo, the Debian copyright file and the manual pages carry the credits of
# credits.cmake; the screenshot is docs/mensolin.png (scripts/screenshot.sh), published beside
# the web address.
set(MENSOLIN_SCREENSHOT_URL "${MENSOLIN_WEB_URL}mensolin/mensolin.png")
set(MENSOLIN_SCREENSHOT_WIDTH 769)
set(MENSOLIN_SCREENSHOT_HEIGHT 566)
mensolin_credit_variables()
set(generated_dir ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging_dir}/${MENSOLIN_APP_ID}.metainfo.xml
               ${generated_dir}/${MENSOLIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging_dir}/copyright ${generated_dir}/copyright @ONLY)
set(man_pages)
foreach(page mensolin mensolin-calcul)
    configure_file(${packaging_dir}/${page}.1 ${generated_dir}/${page}.1 @ONLY)
    add_custom_command(OUTPUT ${generated_dir}/${page}.1.gz
        COMMAND gzip -9 -n -f -k ${generated_dir}/${page}.1
        DEPENDS ${generated_dir}/${page}.1
        COMMENT "Compressing the manual page ${page}(1)"
        VERBATIM)
    list(APPEND man_pages ${generated_dir}/${page}.1.gz)
endforeach()
add_custom_target(mensolin_man_pages ALL DEPENDS ${man_pages})

install(FILES ${generated_dir}/${MENSOLIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mensolin)
# The pages are French; installed for French readers and as the default, which is what a
# reader of this French program gets from `man mensolin` in any language.
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_dir}/${MENSOLIN_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS MENSOLIN_ICON_SIZES)
    install(FILES ${icon_dir}/${size}x${size}/${MENSOLIN_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mensolin)
set(CPACK_PACKAGE_VENDOR "${MENSOLIN_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_CONTACT "${MENSOLIN_AUTHOR} <${MENSOLIN_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calcul de l'indice de masse corporelle et de la surface corporelle")
set(CPACK_PACKAGE_DESCRIPTION
    "MENSOLIN calcule, à partir de la taille et du poids d'un patient, l'indice de masse\n"
    "corporelle et la surface corporelle selon cinq formules (Boyd, DuBois, Gehan et George,\n"
    "Haycock, Mosteller), les affiche en champs et en histogramme et imprime une fiche A4.\n"
    "La commande mensolin-calcul donne les mêmes chiffres pour des fichiers CSV entiers ;\n"
    "la bibliothèque du calcul, ses en-têtes, son paquet CMake et son fichier pkg-config\n"
    "sont fournis pour d'autres programmes.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MENSOLIN_WEB_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the fonts the windows' faces resolve to, Qt's own French texts
# for the standard edit menus and message boxes, and the XTest library the chart's click is
# synthesised with; all are loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, fonts-urw-base35, qt6-translations-l10n, libxtst6")
# Only the binary package is wanted; a source tarball of the checkout would take the build trees.
set(CPACK_SOURCE_IGNORE_FILES "/build[^/]*/" "/\\\\.git/")
include(CPack)
