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
# The day this version was released: the metainfo's release and the Debian changelog's entry.
set(MENSOLIN_RELEASE_DATE 2024-01-15)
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
install(FILES ${generated_dir}/copyright ${generated_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mensolin)
# The pages are French, so they go where man looks for French pages only: man1/ is for English.
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
# What Debian's package checker reports and the package cannot mend, each with its reason.
install(FILES ${packaging_dir}/mensolin.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME mensolin)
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
# One string of quoted pieces: a list would take the ";" of the text for its separator. Lines
# stay within the 80 columns of Debian's control files.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "MENSOLIN calcule, à partir de la taille et du poids d'un patient, l'indice\n"
    "de masse corporelle et la surface corporelle selon cinq formules (Boyd,\n"
    "DuBois, Gehan et George, Haycock, Mosteller), les affiche en champs et en\n"
    "histogramme et imprime une fiche A4. La commande mensolin-calcul donne les\n"
    "mêmes chiffres pour des fichiers CSV entiers ; la bibliothèque du calcul,\n"
    "ses en-têtes, son paquet CMake et son fichier pkg-config sont fournis pour\n"
    "d'autres programmes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The processor the binaries are built for, in Debian's name (arm64 for aarch64-linux-gnu), not
# that of the machine building them: cpack would otherwise ask dpkg for the latter.
if(CMAKE_LIBRARY_ARCHITECTURE)
    execute_process(COMMAND dpkg-architecture -t${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
else()
    execute_process(COMMAND dpkg --print-architecture
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MENSOLIN_WEB_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the fonts the windows' faces resolve to, Qt's own French texts
# for the standard edit menus and message boxes, and the XTest library the chart's click is
# synthesised with; all are loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, fonts-urw-base35, qt6-translations-l10n, libxtst6")
# The Debian changelog of the package: one entry, for this version, dated the release.
execute_process(COMMAND date --utc --rfc-email --date=${MENSOLIN_RELEASE_DATE}
                OUTPUT_VARIABLE MENSOLIN_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${packaging_dir}/changelog.Debian ${generated_dir}/changelog.Debian @ONLY)

# The package is the same bit for bit whoever builds it, wherever and whenever: every time it
# carries is the release day's (or the SOURCE_DATE_EPOCH of the configure's environment, as
# Debian's tools set it), the paths are taken out of the binaries (the top CMakeLists.txt), and
# the static library loses its debug sections, as the program does.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(MENSOLIN_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND date --utc --date=${MENSOLIN_RELEASE_DATE} +%s
                    OUTPUT_VARIABLE MENSOLIN_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
# rcc stamps each resource with its file's time unless SOURCE_DATE_EPOCH gives one: the build's
# custom commands, rcc's among them, run with it.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${MENSOLIN_SOURCE_DATE_EPOCH}")
# cpack dates the archive's members by it, read when it runs.
file(WRITE ${generated_dir}/CPackProjectConfig.cmake
     "set(ENV{SOURCE_DATE_EPOCH} ${MENSOLIN_SOURCE_DATE_EPOCH})\n")
set(CPACK_PROJECT_CONFIG_FILE ${generated_dir}/CPackProjectConfig.cmake)
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --enable-deterministic-archives
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libmensolin_calc.a\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
add_custom_command(OUTPUT ${generated_dir}/changelog.Debian.gz
    COMMAND gzip -9 -n -f -k ${generated_dir}/changelog.Debian
    DEPENDS ${generated_dir}/changelog.Debian
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
add_custom_target(mensolin_changelog ALL DEPENDS ${generated_dir}/changelog.Debian.gz)
# Only the binary package is wanted; a source tarball of the checkout would take the build trees.
set(CPACK_SOURCE_IGNORE_FILES "/build[^/]*/" "/\\\\.git/")
include(CPack)
