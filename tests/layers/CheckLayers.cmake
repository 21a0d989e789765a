# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Fails when a part of the program includes from a part above it.
#
#   cmake -DSOURCE_DIR=<checkout> -P CheckLayers.cmake
#
# The parts, lowest first; each may include from itself and the parts listed
# for it, nothing else. engine/ is plain C++: no Qt header either. Includes
# of the project's own headers name their folder ("engine/Machine.h"), so a
# header named without one is an error too.

set(allowed_engine   engine)
set(allowed_platform engine platform)
set(allowed_settings engine platform settings)
set(allowed_assets   engine platform assets)
set(allowed_ui       engine platform settings assets ui)
set(allowed_table    engine platform settings assets ui table)
set(allowed_dialogs  engine platform settings assets ui dialogs)
set(allowed_app      engine platform settings assets ui table dialogs app)
set(parts engine platform settings assets ui table dialogs app)

set(problems "")
foreach(part IN LISTS parts)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${part}/*.h" "${SOURCE_DIR}/${part}/*.cpp")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
        if(NOT header MATCHES "^([A-Za-z0-9_]+)/")
          list(APPEND problems "${shown}: \"${header}\" does not name its folder")
          continue()
        endif()
        set(folder "${CMAKE_MATCH_1}")
        if(NOT folder IN_LIST allowed_${part})
          list(APPEND problems "${shown}: ${part}/ may not include ${header}")
        endif()
      elseif(part STREQUAL "engine" AND line MATCHES "#[ \t]*include[ \t]*<(Q[^>]*)>")
        list(APPEND problems "${shown}: engine/ may not include the Qt header <${CMAKE_MATCH_1}>")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes against the direction of the parts:\n  ${text}")
endif()
message(STATUS "Every part includes only itself and the parts below it")
