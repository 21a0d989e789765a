# Run by CPack after the staging install, before the package is made: the
# shared settings folder that the install step made goes from the staging
# folder, with the folders above it that it leaves empty (the package's
# postinst makes the folder on the target machine instead).
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_KESTREL_SETTINGS_DIR}")
if(IS_DIRECTORY "${staged}")
  message(STATUS "Leaving the settings folder out of the package: ${CPACK_KESTREL_SETTINGS_DIR}")
  file(REMOVE_RECURSE "${staged}")
endif()
get_filename_component(dir "${staged}" DIRECTORY)
while(IS_DIRECTORY "${dir}" AND NOT dir STREQUAL CPACK_TEMPORARY_INSTALL_DIRECTORY)
  file(GLOB inside "${dir}/*")
  if(inside)
    break()
  endif()
  file(REMOVE_RECURSE "${dir}") # empty
  get_filename_component(dir "${dir}" DIRECTORY)
endwhile()
