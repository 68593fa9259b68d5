# Installing and packaging. `cmake --install` puts the three programs in bin/, the poem database
# in share/lancheng/, the desktop entry in share/applications/ and the icon in the hicolor theme;
# `cpack` (in the build folder) makes lancheng_<version>_<arch>.deb of the same files.
include(GNUInstallDirs)

set(LANCHENG_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/lancheng)
# The programs look for their data relative to their own folder, so any prefix works.
if(IS_ABSOLUTE ${CMAKE_INSTALL_DATADIR})
  set(lancheng_installed_data ${LANCHENG_DATA_DESTINATION})
else()
  file(RELATIVE_PATH lancheng_installed_data ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_FULL_DATADIR}/lancheng)
endif()
set_property(SOURCE tools/poetry_corpus.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "LANCHENG_INSTALLED_DATA=\"${lancheng_installed_data}\"")

install(TARGETS lancheng lancheng-cli lancheng-vendor-server
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${LANCHENG_POETRY_DB} DESTINATION ${LANCHENG_DATA_DESTINATION})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/lancheng.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/lancheng.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/${size}/lancheng.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lancheng)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lancheng")
set(CPACK_PACKAGE_CONTACT "Lancheng packagers <packagers@lancheng.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese baby-name workbench (岚澄宝宝起名软件)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Generates and scores Chinese given names by five-grid numerology, reads the Eight Characters\n"
  "of a birth date and names from a complete offline poem corpus. Includes the command line\n"
  "lancheng-cli and the local lancheng-vendor-server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The shared libraries the programs link (Qt 6, ...; SQLite is linked in) come from
# dpkg-shlibdeps; libcurl, which is loaded only when a vendor server is configured, is named
# here, as is a font with Chinese characters for the window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
