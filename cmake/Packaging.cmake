# What `cmake --install` puts where a Debian desktop finds it, and the .deb
# that cpack makes of the same files:
#   cmake --install BUILD --prefix /usr
#   cpack -G DEB --config BUILD/CPackConfig.cmake
# The programs find the library in share/fieldbook from their own folder
# (FIELDBOOK_INSTALLED_RESOURCES), so the prefix can be anything.

set(packaging_dir "${PROJECT_SOURCE_DIR}/packaging")

install(TARGETS fieldbook-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${FIELDBOOK_SAMPLE_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/fieldbook")

# The manual pages, written by hand in roff, and the package's changelog
# are installed compressed, as Debian keeps them (gzip -n: no name or time
# stamp, so builds repeat); the copyright file beside the changelog.
function(fieldbook_gzip source output)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" "${source}" "${output}"
    DEPENDS "${source}"
    VERBATIM)
endfunction()
set(man_pages fieldbook-cli)
if(TARGET fieldbook)
  list(APPEND man_pages fieldbook)
endif()
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/man")
set(man_gz)
foreach(page IN LISTS man_pages)
  fieldbook_gzip("${packaging_dir}/man/${page}.1" "${CMAKE_BINARY_DIR}/man/${page}.1.gz")
  list(APPEND man_gz "${CMAKE_BINARY_DIR}/man/${page}.1.gz")
endforeach()
fieldbook_gzip("${packaging_dir}/changelog" "${CMAKE_BINARY_DIR}/changelog.gz")
add_custom_target(package_docs ALL DEPENDS ${man_gz} "${CMAKE_BINARY_DIR}/changelog.gz")
install(FILES ${man_gz} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" "${packaging_dir}/copyright"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/fieldbook")

if(TARGET fieldbook)
  install(TARGETS fieldbook RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${packaging_dir}/${FIELDBOOK_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${packaging_dir}/${FIELDBOOK_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

  # The icon: the drawing itself, and pictures of it at the sizes that menus,
  # docks and older desktops ask for.
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(icon_svg "${packaging_dir}/${FIELDBOOK_APP_ID}.svg")
  install(FILES "${icon_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  set(icon_pngs)
  foreach(side 16 22 24 32 48 64 128 256 512)
    set(icon_dir "${CMAKE_BINARY_DIR}/icons/${side}x${side}")
    add_custom_command(
      OUTPUT "${icon_dir}/${FIELDBOOK_APP_ID}.png"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${icon_dir}"
      COMMAND "${RSVG_CONVERT}" -w ${side} -h ${side} -o "${icon_dir}/${FIELDBOOK_APP_ID}.png" "${icon_svg}"
      DEPENDS "${icon_svg}"
      VERBATIM)
    list(APPEND icon_pngs "${icon_dir}/${FIELDBOOK_APP_ID}.png")
    install(FILES "${icon_dir}/${FIELDBOOK_APP_ID}.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps")
  endforeach()
  add_custom_target(app_icons ALL DEPENDS ${icon_pngs})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fieldbook)
set(CPACK_PACKAGE_VENDOR "Fieldbook authors")
set(CPACK_PACKAGE_CONTACT "Fieldbook authors <maintainers@users.noreply.c-seed-ada9a10b.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reference reader with live calculators")
set(CPACK_PACKAGE_DESCRIPTION
  "Fieldbook reads a library of books, chapters and topics. A topic is a page of
formatted text or a calculator whose results, unit conversions and wording
recompute as the user types. Results go onto named calculator tapes and out
as PDF files. The package holds the program, its headless driver
fieldbook-cli and a sample builder's handbook.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs link, as dpkg-shlibdeps reads them off the
# binaries; beside them what is loaded by name, which no binary shows: the
# font the program falls back to where the desktop sets none, and Qt's
# plugins: the Wayland platform that phone shells and Wayland desktops run
# the program on, the SVG image format of the library's drawings and the
# position sources of the map keypads. (The angle keypad's accelerometer
# drivers come with the Qt Sensors library the program links.)
set(FIELDBOOK_LOADED_PACKAGES fonts-dejavu-core qt6-wayland libqt6svg6 libqt6positioning6-plugins)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN FIELDBOOK_LOADED_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# "E-mail…" of the share menu hands the PDF to xdg-email.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
