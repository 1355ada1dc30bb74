# `cmake --install`: the program, its data, and what the desktop needs to
# list it, all under the GNU directory names (so -DCMAKE_INSTALL_BINDIR=games
# and DESTDIR work as packagers expect).
if(NOT TARGET velmora)
  return()
endif()

set(VELMORA_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/velmora)
set(VELMORA_DATA_DIR_SHOWN ${CMAKE_INSTALL_FULL_DATADIR}/velmora)

set(VELMORA_DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/linux/velmora.desktop.in ${VELMORA_DIST}/${VELMORA_APP_ID}.desktop @ONLY)
configure_file(dist/linux/velmora.metainfo.xml.in ${VELMORA_DIST}/${VELMORA_APP_ID}.metainfo.xml @ONLY)
configure_file(dist/linux/velmora.6.in ${VELMORA_DIST}/velmora.6 @ONLY)

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/map1.txt ${VELMORA_SHEETS} DESTINATION ${VELMORA_DATA_INSTALL_DIR})
install(FILES ${VELMORA_DEMOS} DESTINATION ${VELMORA_DATA_INSTALL_DIR}/demos)
install(FILES ${VELMORA_DIST}/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELMORA_DIST}/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VELMORA_ICON_SIZES})
  install(FILES ${VELMORA_ICON_DIR}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VELMORA_APP_ID}.png)
endforeach()
install(FILES ${VELMORA_DIST}/velmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README links the pages a player reads next.
install(FILES docs/playing.md docs/scripts.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
