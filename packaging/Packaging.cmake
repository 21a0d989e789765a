# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package (CPack, DEB generator), laid out as Debian expects of a
# game: the program with its sounds and help in <prefix>/lib/kestrel, the
# commands in <prefix>/games (the link kestrel to the program, and
# kestrel-analyze), the manual pages in section 6, the copyright file and
# the changelog, the desktop entry, the icons and the AppStream metainfo.
# The shared settings folder is not in the package: dpkg would own it and
# remove it with the package; the maintainer scripts make it instead
# (postinst.in) and leave it, with every player's settings, when the package
# is removed; purging the package deletes them (postrm.in).
#
#   cmake --preset package && cmake --build --preset package && cpack --preset deb

set(KESTREL_PACKAGE_MAINTAINER "Kestrel maintainers <kestrel@corvale.invalid>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VENDOR Corvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "five-card draw poker machine")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrel is a single-player five-card draw poker machine for the desktop:\n"
    "bet one to five coins, deal, hold the cards to keep, draw, and get paid\n"
    "from the pay table. Jacks or better to win.\n"
    "\n"
    "It also plays the games of video poker machines (Jacks or Better, the bonus\n"
    "games, Deuces Wild, Joker Poker, Double Joker and more) with the pay tables\n"
    "players know by name, and trains the player: hints, a warning before a\n"
    "weaker draw, the mistakes of the session and a strategy chart for the game.\n"
    "\n"
    "The package also holds kestrel-analyze, which works out the exact expected\n"
    "return of every hold of a hand and of a whole game for any pay table, its\n"
    "strategy chart and the royal flush with which it returns 100 %.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${KESTREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Libraries the programs link: found by dpkg-shlibdeps. What the game loads
# at run time is named here: the fonts its labels ask for (in this order)
# and a sound server to play through (without one it plays silently).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35 | fonts-liberation | fonts-dejavu-core")
# The toolkit's plugin for Wayland sessions (without it the game runs
# through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse, qt6-wayland")

# The manual pages, and the copyright file and changelog that every Debian
# package carries (the version has no Debian revision: the package is
# native, so its changelog is changelog.gz). A plain install has them too;
# the package has them compressed (DebianLayout.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/kestrel.6 ${PROJECT_SOURCE_DIR}/docs/man/kestrel-analyze.6
  DESTINATION share/man/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_CURRENT_LIST_DIR}/changelog
  DESTINATION share/doc/kestrel)

# Install into a staging folder through DESTDIR, so that the install step's
# absolute paths (the settings folder) land there and never on the machine
# that builds the package. DebianLayout.cmake then turns the staged install
# into the package's layout: the commands in games, no settings folder, the
# manual pages and changelog compressed, the programs stripped (built with
# debug information like any Debian build, packaged without it).
set(CPACK_SET_DESTDIR ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLayout.cmake)
string(REGEX REPLACE "/+$" "" KESTREL_PACKAGE_APPDATA "${KESTREL_COMMON_APPDATA}")
set(KESTREL_PACKAGE_SETTINGS_DIR "${KESTREL_PACKAGE_APPDATA}/Corvale")
# For DebianLayout.cmake:
set(CPACK_KESTREL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_KESTREL_SETTINGS_DIR "${KESTREL_PACKAGE_SETTINGS_DIR}")
set(CPACK_KESTREL_STRIP "${CMAKE_STRIP}")

foreach(script postinst postrm)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${script}.in ${CMAKE_BINARY_DIR}/packaging/${script}
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/postinst
  ${CMAKE_BINARY_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
