# `cmake --build BUILD --target uninstall`: removes every file that the last
# `cmake --install` of BUILD wrote, as its install_manifest.txt lists them
# (DESTDIR included), then the folders that install made, each once empty,
# so nothing is left behind and no folder that was there before goes.
#   cmake -DVELMORA_BINARY_DIR=BUILD -P uninstall.cmake
set(manifest "${VELMORA_BINARY_DIR}/install_manifest.txt")
set(folders_file "${VELMORA_BINARY_DIR}/install_folders.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "uninstall: ${manifest} is missing: nothing was installed from this build folder")
endif()

file(STRINGS "${manifest}" files ENCODING UTF-8)
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()

set(folders "")
if(EXISTS "${folders_file}")
  file(STRINGS "${folders_file}" folders ENCODING UTF-8)
  list(POP_FRONT folders)  # the install root they were made under
endif()
# A folder sorts after its parent: reversed, the deepest come first.
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(left)
      message(STATUS "Keeping ${folder}: it holds files of others")
    else()
      message(STATUS "Removing ${folder}/")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
file(REMOVE "${manifest}" "${folders_file}")
