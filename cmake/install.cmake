# `cmake --install`: the program, its data, and what the desktop needs to
# list it, all under the GNU directory names (so -DCMAKE_INSTALL_BINDIR=games,
# -DCMAKE_INSTALL_DATADIR=share/games and DESTDIR work as packagers expect).
# `cmake --build BUILD --target uninstall` takes it all away again.
if(NOT TARGET velmora)
  return()
endif()

# The game's own data goes to DATADIR (share/games/velmora for Debian's
# games); the desktop entry, the icons and the metadata stay under
# DATAROOTDIR (share/), where desktops and software centres look.
set(VELMORA_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/velmora)
set(VELMORA_SHARE ${CMAKE_INSTALL_DATAROOTDIR})
# Every folder that an install() below writes into, for the first and last
# steps of each install (cmake/install_begin.cmake.in): one left out stays
# 0700 under umask 077 and is left behind by uninstall, which the install
# test finds.
set(VELMORA_INSTALL_FOLDERS
  ${CMAKE_INSTALL_BINDIR} ${VELMORA_DATA_INSTALL_DIR}/demos ${VELMORA_DATA_INSTALL_DIR}/sound
  ${VELMORA_SHARE}/applications ${VELMORA_SHARE}/metainfo ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DOCDIR}/docs)
foreach(size ${VELMORA_ICON_SIZES})
  list(APPEND VELMORA_INSTALL_FOLDERS ${VELMORA_SHARE}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(VELMORA_DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/linux/velmora.desktop.in ${VELMORA_DIST}/${VELMORA_APP_ID}.desktop @ONLY)
configure_file(dist/linux/velmora.metainfo.xml.in ${VELMORA_DIST}/${VELMORA_APP_ID}.metainfo.xml @ONLY)
# The manual page is finished when installing, with the data folder of
# that install (cmake/install_begin.cmake.in).
set(VELMORA_DATA_DIR_SHOWN "@VELMORA_INSTALLED_DATA@")
configure_file(dist/linux/velmora.6.in ${VELMORA_DIST}/velmora.6.in @ONLY)

configure_file(cmake/install_begin.cmake.in ${VELMORA_DIST}/install_begin.cmake @ONLY)
configure_file(cmake/install_end.cmake.in ${VELMORA_DIST}/install_end.cmake @ONLY)
install(SCRIPT ${VELMORA_DIST}/install_begin.cmake)
install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/map1.txt ${VELMORA_SHEETS} DESTINATION ${VELMORA_DATA_INSTALL_DIR})
install(FILES ${VELMORA_SOUNDS} DESTINATION ${VELMORA_DATA_INSTALL_DIR}/sound)
install(FILES ${VELMORA_DEMOS} DESTINATION ${VELMORA_DATA_INSTALL_DIR}/demos)
install(FILES ${VELMORA_DIST}/${VELMORA_APP_ID}.desktop DESTINATION ${VELMORA_SHARE}/applications)
install(FILES ${VELMORA_DIST}/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${VELMORA_SHARE}/metainfo)
foreach(size ${VELMORA_ICON_SIZES})
  install(FILES ${VELMORA_ICON_DIR}/icon-${size}.png
          DESTINATION ${VELMORA_SHARE}/icons/hicolor/${size}x${size}/apps
          RENAME ${VELMORA_APP_ID}.png)
endforeach()
install(FILES LICENSE NEWS README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README links the pages a player reads next.
install(FILES docs/playing.md docs/scripts.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(SCRIPT ${VELMORA_DIST}/install_end.cmake)

# Every file the last install wrote (install_manifest.txt), then the folders
# it made, deepest first, each only once it is empty.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DVELMORA_BINARY_DIR=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing what the last install put in place"
  VERBATIM)
