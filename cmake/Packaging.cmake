# Installation and the Debian package. Installed, the program finds its read-only files under
# <prefix>/share/tervano (db/recursos.cpp) and keeps each user's files in ~/.local/share/tervano.
include(GNUInstallDirs)
set(TERVANO_DATADIR ${CMAKE_INSTALL_DATADIR}/tervano)

install(TARGETS tervano tervano-setup RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/db/schema ${CMAKE_SOURCE_DIR}/db/seed ${CMAKE_SOURCE_DIR}/db/migrations
        DESTINATION ${TERVANO_DATADIR}/db PATTERN ".gitkeep" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/reports/modelos/ DESTINATION ${TERVANO_DATADIR}/reports)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/skins/ DESTINATION ${TERVANO_DATADIR}/skins FILES_MATCHING PATTERN "*.qss")
install(DIRECTORY ${CMAKE_BINARY_DIR}/documentos/ DESTINATION ${TERVANO_DATADIR}/documentos)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tervano.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tervano.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tervano)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tervano")
set(CPACK_PACKAGE_CONTACT "Equipe Tervano <suporte@tervano.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestão de academias esportivas e clubes de artes marciais")
set(CPACK_PACKAGE_DESCRIPTION
    "Alunos e matrículas, graduações, categorias, planos e carnês com código de barras, recebimentos no balcão com multa, juros, caixa e recibos, chamada e atestados, eventos, equipes e ranking. Os dados ficam num servidor MariaDB/MySQL.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The linked libraries (Qt 6, zint, libzip, pugixml, SANE, libsodium) come from dpkg-shlibdeps;
# Qt loads its MariaDB driver as a plug-in, so that one is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-mysql, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mariadb-client, sane-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "mariadb-server")
# Debug information stays in the build; the package carries what a desk runs.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
