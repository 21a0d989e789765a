# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after the staging install, before the package is made: gives
# the staged install the layout Debian expects of a game.
#
#  - The commands move from bin to games: the package is in section games, and
#    a game's commands live in /usr/games. The game's link keeps pointing at
#    ../lib/kestrel/kestrel, where the program finds its sounds and help.
#  - The shared settings folder that the install step made goes, with the
#    folders above it that it leaves empty: the package's postinst makes it on
#    the target machine instead.
#  - The manual pages and the changelog are compressed with gzip -9n (no name
#    or time stamp in the archive, so the package is reproducible).
#  - The programs are stripped of their symbols and of the .comment and .note
#    sections, as Debian's own builds strip them.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(prefix "${root}${CPACK_KESTREL_PREFIX}")

# ---- the commands in games --------------------------------------------------------

file(GLOB commands LIST_DIRECTORIES true "${prefix}/bin/*")
if(commands)
  file(MAKE_DIRECTORY "${prefix}/games")
endif()
foreach(command IN LISTS commands)
  get_filename_component(name "${command}" NAME)
  message(STATUS "Moving the command ${name} to ${CPACK_KESTREL_PREFIX}/games")
  file(RENAME "${command}" "${prefix}/games/${name}")
endforeach()
if(IS_DIRECTORY "${prefix}/bin")
  file(REMOVE_RECURSE "${prefix}/bin") # empty now
endif()

# ---- no settings folder ------------------------------------------------------------

set(staged "${root}${CPACK_KESTREL_SETTINGS_DIR}")
if(IS_DIRECTORY "${staged}")
  message(STATUS "Leaving the settings folder out of the package: ${CPACK_KESTREL_SETTINGS_DIR}")
  file(REMOVE_RECURSE "${staged}")
endif()
get_filename_component(dir "${staged}" DIRECTORY)
while(IS_DIRECTORY "${dir}" AND NOT dir STREQUAL root)
  file(GLOB inside "${dir}/*")
  if(inside)
    break()
  endif()
  file(REMOVE_RECURSE "${dir}") # empty
  get_filename_component(dir "${dir}" DIRECTORY)
endwhile()

# ---- manual pages and changelog compressed -----------------------------------------------

file(GLOB pages "${prefix}/share/man/man*/*")
set(compressed ${pages} "${prefix}/share/doc/${CPACK_PACKAGE_NAME}/changelog")
foreach(file IN LISTS compressed)
  if(file MATCHES "\\.gz$" OR IS_SYMLINK "${file}")
    continue()
  endif()
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "Nothing to compress at ${file}")
  endif()
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip -9n ${file} failed")
  endif()
endforeach()

# ---- programs stripped ---------------------------------------------------------------------

file(GLOB_RECURSE files LIST_DIRECTORIES false "${root}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46") # ELF
    continue()
  endif()
  execute_process(COMMAND "${CPACK_KESTREL_STRIP}" --remove-section=.comment
                          --remove-section=.note "${file}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not strip ${file}")
  endif()
endforeach()
