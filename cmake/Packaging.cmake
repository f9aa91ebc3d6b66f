# Installs the game (binary, shipped data, desktop entry, icon, manual page) and makes the Debian package:
#   cmake --build build/package --target package   ->  exact-change_<version>_amd64.deb
# The shipped data goes to <prefix>/share/exact-change, where the program finds it from <prefix>/games.
include(GNUInstallDirs)

# Debian keeps games in <prefix>/games, which is on every player's PATH.
install(TARGETS exact-change RUNTIME DESTINATION games)
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/exact-change)
install(FILES packaging/exact-change.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/exact-change.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian wants the changelog and the manual page compressed, reproducibly (no name or time in the header).
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(pair "changelog;changelog.gz" "exact-change.6;exact-change.6.gz")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/packaging/${target}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/packaging"
    COMMAND ${GZIP_PROGRAM} -n -9 -c "${CMAKE_SOURCE_DIR}/packaging/${source}" > "${CMAKE_BINARY_DIR}/packaging/${target}"
    DEPENDS "${CMAKE_SOURCE_DIR}/packaging/${source}")
  list(APPEND EC_PACKAGING_COMPRESSED "${CMAKE_BINARY_DIR}/packaging/${target}")
endforeach()
add_custom_target(ec_packaging_files ALL DEPENDS ${EC_PACKAGING_COMPRESSED})
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES "${CMAKE_BINARY_DIR}/packaging/exact-change.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME exact-change)
set(CPACK_PACKAGE_VENDOR "Exact Change developers")
set(CPACK_PACKAGE_CONTACT "Exact Change developers <developers@exactchange.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "checkout-counter game: hand back the exact change")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A casual single-player game in which you work the checkout counter of a shop:
 customers bring products, you scan, weigh or untag them, put the customer's
 cash in the drawer and hand back the exact change, or key a card payment into
 the terminal, through days of levels, special modes and progression.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://exactchange.invalid/")
# The libraries it links are found by dpkg-shlibdeps; the OpenGL drivers it loads at run time are not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)
