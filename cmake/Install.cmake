# Installing the game and packaging it for Debian: `cmake --install` puts the binary, the content,
# the launcher, the icons, the AppStream metadata, the manual page and the Debian documents under
# the prefix; `cpack -G DEB` in the build folder makes the package from the same rules (prefix /usr).
# Included from the top-level CMakeLists.txt once the plonkwise target exists.
include(GNUInstallDirs)

set(PLONK_VERSION 0.1.0)
set(PLONK_RELEASE_DATE 2026-12-24)
set(PLONK_RELEASE_DATE_RFC2822 "Thu, 24 Dec 2026 12:00:00 +0000")
set(PLONK_APP_ID com.trevonk.plonkwise)
set(PLONK_MAINTAINER "Plonkwise team <support@plonkwise.example>")
# A game's binary and static data go where Debian's policy puts games: games/ and share/games/.
set(PLONK_INSTALL_BINDIR games CACHE STRING "Folder of the game binary, relative to the prefix")
set(PLONK_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/plonkwise CACHE STRING "Folder of the game content, relative to the prefix")

# Where the game looks for its content (app/ContentLocation): the data folder as seen from the
# installed binary, so any prefix (a staging folder, the package's /usr) finds its own copy, then
# the data folder of the configured prefix.
file(RELATIVE_PATH PLONK_DATA_FROM_BINARY "${CMAKE_INSTALL_PREFIX}/${PLONK_INSTALL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${PLONK_INSTALL_DATA_DIR}")
plonk_build_paths(plonk_game buildDirectory "$<TARGET_FILE_DIR:plonkwise>" dataFromBinary "${PLONK_DATA_FROM_BINARY}"
                  dataDirectory "${CMAKE_INSTALL_PREFIX}/${PLONK_INSTALL_DATA_DIR}")

set(PLONK_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(PLONK_GENERATED_DIR "${CMAKE_BINARY_DIR}/packaging")
configure_file(${PLONK_PACKAGING_DIR}/${PLONK_APP_ID}.metainfo.xml.in ${PLONK_GENERATED_DIR}/${PLONK_APP_ID}.metainfo.xml @ONLY)
configure_file(${PLONK_PACKAGING_DIR}/plonkwise.6.in ${PLONK_GENERATED_DIR}/plonkwise.6 @ONLY)
configure_file(${PLONK_PACKAGING_DIR}/changelog.in ${PLONK_GENERATED_DIR}/changelog @ONLY)

# Debian wants the manual page and the changelog compressed, without a time stamp (-n).
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(doc IN ITEMS plonkwise.6 changelog)
  add_custom_command(OUTPUT ${PLONK_GENERATED_DIR}/${doc}.gz
                     COMMAND ${GZIP_PROGRAM} -9nkf ${PLONK_GENERATED_DIR}/${doc}
                     DEPENDS ${PLONK_GENERATED_DIR}/${doc} VERBATIM)
endforeach()
add_custom_target(plonk_packaging_docs ALL DEPENDS ${PLONK_GENERATED_DIR}/plonkwise.6.gz ${PLONK_GENERATED_DIR}/changelog.gz)

install(TARGETS plonkwise RUNTIME DESTINATION ${PLONK_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${PLONK_INSTALL_DATA_DIR} PATTERN README.md EXCLUDE)
install(FILES ${PLONK_PACKAGING_DIR}/${PLONK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PLONK_GENERATED_DIR}/${PLONK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PLONK_PACKAGING_DIR}/icons/plonkwise.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN ITEMS 16 24 32 48 64 128 256 512)
  install(FILES ${PLONK_PACKAGING_DIR}/icons/plonkwise-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME plonkwise.png)
endforeach()
install(FILES ${PLONK_GENERATED_DIR}/plonkwise.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PLONK_PACKAGING_DIR}/copyright ${PLONK_GENERATED_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/plonkwise)

# The Debian package. Library dependencies come from dpkg-shlibdeps; the fonts the renderer opens
# by their Debian paths are declared here (the CJK font is large and only for four languages).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plonkwise)
set(CPACK_PACKAGE_VERSION ${PLONK_VERSION})
set(CPACK_PACKAGE_VENDOR Trevonk)
set(CPACK_PACKAGE_CONTACT "${PLONK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait arcade game of area capture")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://plonkwise.example/)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-dejavu-core")
# dpkg-shlibdeps is asked about the one program of the package by the script below, which cpack
# runs before packaging. CPack's own lookup (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) first runs `file` on
# each of the package's 440 files to find the programs among them: 6 of a package's 7 seconds.
set(PLONK_SHLIBDEPS_DIR ${PLONK_GENERATED_DIR}/shlibdeps)
string(CONFIGURE [=[
if(CPACK_GENERATOR STREQUAL "DEB")
  file(REMOVE_RECURSE "@PLONK_SHLIBDEPS_DIR@")
  file(MAKE_DIRECTORY "@PLONK_SHLIBDEPS_DIR@/debian")
  file(TOUCH "@PLONK_SHLIBDEPS_DIR@/debian/control")
  execute_process(COMMAND dpkg-shlibdeps -O "$<TARGET_FILE:plonkwise>" WORKING_DIRECTORY "@PLONK_SHLIBDEPS_DIR@"
                  RESULT_VARIABLE status OUTPUT_VARIABLE found ERROR_VARIABLE problems OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=.")
    message(FATAL_ERROR "dpkg-shlibdeps found no library dependencies of $<TARGET_FILE:plonkwise>: ${problems}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${found}")
endif()
]=] PLONK_CPACK_PROJECT @ONLY)
file(GENERATE OUTPUT ${PLONK_GENERATED_DIR}/cpack-project.cmake CONTENT "${PLONK_CPACK_PROJECT}")
set(CPACK_PROJECT_CONFIG_FILE ${PLONK_GENERATED_DIR}/cpack-project.cmake)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Your runner walks the border of the free area; send it into the field and it
draws a line behind it. When the line reaches the border again the free area
is cut in two, the smaller side is captured and the hidden picture shows
through. Enemies that touch the line while you draw cost lives. The last
level of every episode is a boss fight where captures become projectiles.
.
Played with the mouse, touch, the keyboard or a gamepad, in many languages.")
include(CPack)
