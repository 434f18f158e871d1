# What `cmake --install` puts under the prefix; the Debian package (debian/) is made of the same.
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

# The program links only libraries of the system, which the loader finds by itself: no search path
# of its own beside the installed program (Qt's project setup would add $ORIGIN).
set_target_properties(typoscope PROPERTIES INSTALL_RPATH "")

install(TARGETS typoscope RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop entry is named after the AppStream id, which is also the window's application id.
install(FILES resources/org.example.typoscope.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/org.example.typoscope.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TYPOSCOPE_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES packaging/typoscope.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
