# Installation (cmake --install) and the Debian package (cpack -G DEB, from
# the build folder). Everything goes under the prefix: the executables, the
# launchers of the workplaces, the demo's import samples and the guides. The
# program's settings folder is not part of the package: an installed program
# reads it from TARNOZT_DIR, else from /var/lib/tarnozt, which the person
# installing makes (docs/install.md).
include(GNUInstallDirs)

install(TARGETS tarnozt tarnozt-demo tarnozt-countersim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Their presence beside bin/ tells the program it is installed; the demo
# program takes its import samples from there. The repository's own
# attribute files stay behind.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/tests/fixtures/import/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnozt/import
        PATTERN .gitattributes EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnozt)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnozt)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME tarnozt)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnozt/docs FILES_MATCHING PATTERN "*.md")

# One launcher per workplace a desktop starts: switch, file name, name, comment.
set(TZ_DESKTOP_ENTRIES
    "/GEST|gest|TarnoZT Ufficio|Menu principale dell'ufficio"
    "/SETUPADMIN|setupadmin|TarnoZT Impostazione database|Struttura del database e manutenzione"
    "/TARNO|tarno|TarnoZT Stazione di controllo|Controllo delle pezze con contametri e bilancia"
    "/BASIC|basic|TarnoZT Stazione di misura|Stazione di misura semplificata"
    "/POS|pos|TarnoZT Chiosco spedizioni|Chiosco delle spedizioni"
    "/MOBILE|mobile|TarnoZT Palmari|Terminali palmari"
    "/CHECKPL|checkpl|TarnoZT Controllo packing list|Controllo delle packing list"
    "/IMBALLATRICE|imballatrice|TarnoZT Imballatrice|Etichette dell'imballatrice"
    "/TIMBRA|timbra|TarnoZT Timbrature|Terminale delle timbrature")
# The launchers' icon, by name from the desktop's icon theme.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tarnozt.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(entry IN LISTS TZ_DESKTOP_ENTRIES)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 TZ_DESKTOP_SWITCH)
  list(GET fields 1 id)
  list(GET fields 2 TZ_DESKTOP_NAME)
  list(GET fields 3 TZ_DESKTOP_COMMENT)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/tarnozt.desktop.in ${CMAKE_BINARY_DIR}/desktop/tarnozt-${id}.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/desktop/tarnozt-${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endforeach()

# The package's maintainer: a role address of the project, never a person's
# (the changelog names it too). A mill packaging its own build sets its own.
set(TARNOZT_PACKAGE_MAINTAINER "TarnoZT maintainers <tarnozt-maintainers@example.org>"
    CACHE STRING "Maintainer field of the Debian package and its changelog")

# The manual pages and the changelog, compressed as Debian wants them
# (gzip -9n: no name or time in the header, so the same bytes every build).
set(tz_doc_gz)
foreach(page tarnozt tarnozt-demo tarnozt-countersim)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/man/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  list(APPEND tz_doc_gz ${CMAKE_BINARY_DIR}/man/${page}.1)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/package-doc/changelog @ONLY)
list(APPEND tz_doc_gz ${CMAKE_BINARY_DIR}/package-doc/changelog)
install(FILES ${CMAKE_BINARY_DIR}/package-doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnozt)
set(tz_doc_gz_out)
foreach(f IN LISTS tz_doc_gz)
  add_custom_command(OUTPUT ${f}.gz COMMAND gzip -9nkf ${f} DEPENDS ${f} VERBATIM)
  list(APPEND tz_doc_gz_out ${f}.gz)
endforeach()
add_custom_target(tz_package_docs ALL DEPENDS ${tz_doc_gz_out})

# The package's dependencies: the Debian packages the installed program needs
# to run, one a line in scripts/packages-run.txt (install-deps.sh installs
# them too, with the build's own list).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/packages-run.txt)
file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/packages-run.txt tz_run_packages REGEX "^[^#]")
list(JOIN tz_run_packages ", " tz_run_depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnozt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Production and shipping suite of a textile finishing mill")
set(CPACK_PACKAGE_DESCRIPTION "Inspection stations, work orders, labels, packing lists, delivery notes,\ninvoicing and the shop-floor terminals of a textile finishing mill (Qt 6).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARNOZT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${tz_run_depends}")
# The ODBC driver of the customers' databases kept in PostgreSQL.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "odbc-postgresql")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql, cups")
include(CPack)
