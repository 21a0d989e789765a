# The Debian package (CPack, DEB generator): the game with its sounds and
# help in <prefix>/lib/kestrel, the link <prefix>/bin/kestrel, kestrel-analyze,
# the desktop entry, the icons and the AppStream metainfo. The shared
# settings folder is not in the package: dpkg would own it and remove it with
# the package; the maintainer script makes it instead (postinst.in) and
# leaves it, with every player's settings, when the package goes.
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
    "The package also holds kestrel-analyze, which works out the exact expected\n"
    "return of every hold of a hand and of the whole machine for any pay table.")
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
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")

# Install into a staging folder through DESTDIR, so that the install step's
# absolute paths (the settings folder) land there and never on the machine
# that builds the package; the staged settings folder is then dropped.
set(CPACK_SET_DESTDIR ON)
# Built with debug information like any Debian build; the package holds the
# programs stripped.
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DropSettingsFolder.cmake)
string(REGEX REPLACE "/+$" "" KESTREL_PACKAGE_APPDATA "${KESTREL_COMMON_APPDATA}")
set(KESTREL_PACKAGE_SETTINGS_DIR "${KESTREL_PACKAGE_APPDATA}/Corvale")
set(CPACK_KESTREL_SETTINGS_DIR "${KESTREL_PACKAGE_SETTINGS_DIR}") # for DropSettingsFolder.cmake

configure_file(${CMAKE_CURRENT_LIST_DIR}/postinst.in ${CMAKE_BINARY_DIR}/packaging/postinst
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
