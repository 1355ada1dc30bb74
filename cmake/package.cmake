# The Debian package: `cpack -G DEB` in the build folder, or
# scripts/package.sh for a release build with Debian's hardening flags.
if(NOT TARGET velmora)
  return()
endif()

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "The Velmora developers <maintainers@velmora.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small action game with a sword, shots and bombs")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELMORA_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's libraries are loaded only when a window opens, so the program
# does not name them to the dynamic linker and the computed list lacks them.
# 2.0.12 is the newest version among the SDL functions the window calls.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.12), libx11-6")
# The extended description under the summary; CPack indents it and marks
# the empty line as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velmora is a small single-player action game for a desktop window. A hero
walks one stage of 32-pixel tiles, seen from above, and fights twenty
scarabs with a sword, a limited stock of thrown shots and a limited stock
of bombs. Defeat all twenty to clear the stage; lose all your hit points
and you spend one of three spare lives.

Sessions can be recorded and replayed exactly, tick for tick, also
headless, without a display.")

# Debian's documents: the copyright file, the changelogs (Debian's made
# from the newest entry of NEWS, see cmake/news.cmake) and the manual page,
# the last ones compressed, put into the staged tree before packing. With
# SOURCE_DATE_EPOCH set, CPack stamps every member of the package with it.
set(VELMORA_DEBIAN_DIST ${CMAKE_BINARY_DIR}/dist/debian)
configure_file(dist/debian/copyright.in ${VELMORA_DEBIAN_DIST}/copyright @ONLY)
configure_file(dist/debian/changelog.in ${VELMORA_DEBIAN_DIST}/changelog.Debian @ONLY)
configure_file(dist/debian/lintian-overrides.in ${VELMORA_DEBIAN_DIST}/lintian-overrides/velmora @ONLY)
configure_file(dist/debian/finish_staging.cmake.in ${VELMORA_DEBIAN_DIST}/finish_staging.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${VELMORA_DEBIAN_DIST}/finish_staging.cmake)
configure_file(dist/debian/cpack_project.cmake.in ${VELMORA_DEBIAN_DIST}/cpack_project.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${VELMORA_DEBIAN_DIST}/cpack_project.cmake)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/\\.git$" "/build[^/]*/" "/build[^/]*\\.log$" "/out/" "/Testing/" "\\.o$")

include(CPack)
