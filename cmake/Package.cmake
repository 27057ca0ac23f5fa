# The Debian package: cpack -G DEB in the build folder writes mixtalk_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mixtalk)
set(CPACK_PACKAGE_VENDOR "Corvid Softworks")
set(CPACK_PACKAGE_CONTACT "Corvid Softworks <mixtalk@corvidsoftworks.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "talking disc jockey beside your music player")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# the package's folders are 0755 whatever the umask of the one who builds it
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/corvidsoftworks/mixtalk)
# CPack puts the summary first and indents the lines below it
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Mixtalk follows a music player (the Music Player Daemon, or a desktop player
over MPRIS) and has it stop at the end of every song. In the gap an animated
character, Peedy the parrot by default, plays an animation and speaks a
comment about the songs, the listener, the station and the time of day; then
the next song starts. The comments and triggers are plain text files.")
# dpkg-shlibdeps names the linked libraries (libqt6svg6 brings the SVG icon plugins too);
# the voices are data espeak-ng reads at run time
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS espeak-ng-data)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS mpd)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "audacious, mpv, mpv-mpris")

# Debian's place for a package's copyright and changelog, named after the package where
# GNUInstallDirs would take the project's name
set(MIXTALK_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mixtalk)
install(FILES ${PROJECT_SOURCE_DIR}/data/doc/copyright DESTINATION ${MIXTALK_DOC_DESTINATION})
execute_process(COMMAND date -u -R -d "${MIXTALK_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE MIXTALK_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(changelog ${PROJECT_BINARY_DIR}/doc/changelog)
configure_file(${PROJECT_SOURCE_DIR}/data/doc/changelog.in ${changelog} @ONLY)
add_custom_command(
  OUTPUT ${changelog}.gz
  COMMAND gzip -9 -n -f -k ${changelog}
  DEPENDS ${changelog}
  VERBATIM)
add_custom_target(mixtalk_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${MIXTALK_DOC_DESTINATION})

include(CPack)
