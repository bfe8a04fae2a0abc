# Installation and the Debian package. Installed, the program finds its read-only files under
# <prefix>/share/tervano (core/recursos.cpp) and keeps each user's files in ~/.local/share/tervano.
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

set(CPACK_PACKAGE_CONTACT "Equipe Tervano <suporte@tervano.invalid>")

# What Debian asks of every package beside the program: the copyright in the machine-readable
# format, made from LICENSE so the two never differ; the changelog (a native package ships it
# as changelog.gz) and the manual pages, compressed with gzip -9n (no name nor time stamp, so
# two builds give the same bytes).
set(TERVANO_PACOTE_DIR ${CMAKE_BINARY_DIR}/packaging)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licenca)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright_linha "${licenca}")
set(TERVANO_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${licenca}" "Permission is hereby granted" inicio_licenca)
if(NOT TERVANO_COPYRIGHT OR inicio_licenca LESS 0)
  message(FATAL_ERROR "LICENSE sem a linha \"Copyright (c) ...\" ou sem o texto da licença MIT")
endif()
# The copyright format's license text: each line indented by one space, an empty line as " .".
string(SUBSTRING "${licenca}" ${inicio_licenca} -1 TERVANO_LICENCA)
string(STRIP "${TERVANO_LICENCA}" TERVANO_LICENCA)
string(REPLACE "\n\n" "\n.\n" TERVANO_LICENCA "${TERVANO_LICENCA}")
string(REPLACE "\n" "\n " TERVANO_LICENCA " ${TERVANO_LICENCA}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${TERVANO_PACOTE_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tervano.1.in ${TERVANO_PACOTE_DIR}/tervano.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tervano-setup.1.in ${TERVANO_PACOTE_DIR}/tervano-setup.1 @ONLY)

set(TERVANO_PACOTE_GZ)
foreach(fonte ${TERVANO_PACOTE_DIR}/tervano.1 ${TERVANO_PACOTE_DIR}/tervano-setup.1
              ${CMAKE_SOURCE_DIR}/packaging/changelog)
  get_filename_component(nome ${fonte} NAME)
  add_custom_command(OUTPUT ${TERVANO_PACOTE_DIR}/${nome}.gz
    COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${fonte} ${TERVANO_PACOTE_DIR}/${nome}.gz
    DEPENDS ${fonte}
    COMMENT "Compactando ${nome}"
    VERBATIM)
  list(APPEND TERVANO_PACOTE_GZ ${TERVANO_PACOTE_DIR}/${nome}.gz)
endforeach()
add_custom_target(tervano_documentacao_pacote ALL DEPENDS ${TERVANO_PACOTE_GZ})
install(FILES ${TERVANO_PACOTE_DIR}/copyright ${TERVANO_PACOTE_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tervano)
install(FILES ${TERVANO_PACOTE_DIR}/tervano.1.gz ${TERVANO_PACOTE_DIR}/tervano-setup.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tervano)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tervano")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestão de academias esportivas e clubes de artes marciais")
# Each line of the long description becomes one line of the control file: under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Alunos e matrículas, graduações, categorias, planos e carnês com código
de barras, recebimentos no balcão com multa, juros, caixa e recibos,
chamada e atestados, eventos, equipes e ranking. Os dados ficam num
servidor MariaDB/MySQL.")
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
