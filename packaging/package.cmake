# What `cmake --install` puts under the prefix, and the Debian package `cpack -G DEB` makes of it.
include(GNUInstallDirs)
# The same modes whatever the umask of whoever builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The program icon at each size of the desktop's icon theme and as SVG, drawn from the program's own
# drawing at build time.
set(TYPOSCOPE_ICON_THEME ${CMAKE_CURRENT_BINARY_DIR}/hicolor)
add_custom_command(OUTPUT ${TYPOSCOPE_ICON_THEME}/scalable/apps/typoscope.svg
    COMMAND make_program_icon ${TYPOSCOPE_ICON_THEME}
    DEPENDS make_program_icon VERBATIM)
add_custom_target(program_icons ALL DEPENDS ${TYPOSCOPE_ICON_THEME}/scalable/apps/typoscope.svg)

# Debian wants the manual and the change log compressed, without a time stamp inside.
function(typoscope_gzip source output)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${output}
        COMMAND sh -c "gzip -9 -n -c \"$0\" >\"$1\"" ${source} ${CMAKE_CURRENT_BINARY_DIR}/${output}
        DEPENDS ${source} VERBATIM)
endfunction()
typoscope_gzip(${PROJECT_SOURCE_DIR}/packaging/typoscope.1 typoscope.1.gz)
typoscope_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog changelog.gz)
add_custom_target(package_documents ALL
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/typoscope.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)

set(TYPOSCOPE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/typoscope)
install(TARGETS typoscope RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/typoscope.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/org.example.typoscope.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TYPOSCOPE_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/typoscope.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${TYPOSCOPE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME typoscope)
set(CPACK_PACKAGE_VENDOR Varnholt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Varnholt <varnholt@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "browser of the installed font families and their characters")
set(CPACK_PACKAGE_DESCRIPTION
    "Typoscope lists the font families installed on the machine and shows the
chosen one on every page at once: an editable sample text with its size and
style toggles, the single-byte character codes 33 to 255, and a grid of the
codes 32 to 255 whose chosen cell is shown enlarged with its code. Characters
are shown through the code page of the locale.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://typoscope.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
