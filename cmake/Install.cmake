# What `cmake --install` puts under the prefix, and the Debian package
# `make package` makes of it with CPack:
#   bin/velmira                                       the program
#   share/velmira/                                    its content (the resources tree)
#   share/applications/org.velmira.Velmira.desktop    the menu entry
#   share/icons/hicolor/NxN/apps/velmira.png          the icon in the usual sizes
#   share/metainfo/org.velmira.Velmira.metainfo.xml   AppStream metadata
# The installed program finds its content from its own place: ../share/velmira
# beside its bin/ folder (app/ContentFolder.h).
include(GNUInstallDirs)

install(TARGETS velmira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VELMIRA_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmira)

# The desktop and AppStream id names the menu entry and the metadata.
set(VELMIRA_APP_ID org.velmira.Velmira)
foreach(entry desktop metainfo.xml)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${VELMIRA_APP_ID}.${entry}.in
                 ${PROJECT_BINARY_DIR}/packaging/${VELMIRA_APP_ID}.${entry} @ONLY)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/packaging/${VELMIRA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${VELMIRA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The art generator draws the icon sizes into ${VELMIRA_ICONS}/NxN/velmira.png.
foreach(size IN LISTS VELMIRA_ICON_SIZES)
  install(FILES ${VELMIRA_ICONS}/${size}x${size}/velmira.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmira)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual story game: hunt the mobs, evolve the heroine")
set(CPACK_PACKAGE_CONTACT "Velmira maintainers <maintainers@velmira.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies are the Debian packages of the libraries the program links,
# as dpkg-shlibdeps finds them; the content needs nothing installed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
