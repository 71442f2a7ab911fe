# What `cmake --install` puts where, and the Debian package CPack makes of it
# (longstride_<version>_amd64.deb). Package the release preset: `cpack --preset release`.

# Installing needs only the game itself built, not the suites and benchmarks of the same tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS longstride RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The executable finds this folder relative to itself (app/CMakeLists.txt).
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/longstride PATTERN README.md EXCLUDE)
install(FILES packaging/longstride.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 256 512)
  install(FILES packaging/longstride-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME longstride.png)
endforeach()
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/longstride)
# The package's version is the project's; the changelog's newest entry must name the same one.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^longstride \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\"; its newest entry must be for "
                      "version ${PROJECT_VERSION} (project() in CMakeLists.txt)")
endif()
# Debian wants the changelog and the manual page compressed, the same to the byte on every build (no
# name, no time stamp in the gzip header).
set(packaging_out "${CMAKE_CURRENT_BINARY_DIR}/packaging")
configure_file(packaging/longstride.6.in "${packaging_out}/longstride.6" @ONLY)
function(longstride_gzip input output)
  execute_process(COMMAND gzip -9nc "${input}" OUTPUT_FILE "${output}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()
longstride_gzip("${PROJECT_SOURCE_DIR}/packaging/changelog" "${packaging_out}/changelog.gz")
longstride_gzip("${packaging_out}/longstride.6" "${packaging_out}/longstride.6.gz")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog")
install(FILES "${packaging_out}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/longstride)
install(FILES "${packaging_out}/longstride.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME longstride)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Longstride developers")
set(CPACK_PACKAGE_CONTACT "Longstride developers <maintainers@users.noreply.c-seed-655c2251.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D runner game for touch screens")
# Debian shows the description in 80 columns: CPack indents each line of it.
set(CPACK_PACKAGE_DESCRIPTION
    "The runner sets off on the first touch; steer it between the borders of the\n\
track. Its legs grow and shrink at gates, walls and obstacles, and decide how\n\
fast it runs and how hard the final blow lands on the boss at the end of each\n\
level. Coins buy upgrades; a mouse button acts as the finger.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the binary links (SDL2, GLES/EGL, Bullet, the C++ runtime) come from
# dpkg-shlibdeps; the font is read from its file at run time, so no tool can see that need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
