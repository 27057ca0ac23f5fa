# The Debian package: cpack -G DEB in the build folder writes mixtalk_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mixtalk)
set(CPACK_PACKAGE_VENDOR "Corvid Softworks")
set(CPACK_PACKAGE_CONTACT "Corvid Softworks <mixtalk@corvidsoftworks.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "talking disc jockey beside your music player")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# dpkg refuses nothing, but lintian wants 0755 on every folder the package makes
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/corvidsoftworks/mixtalk)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 Mixtalk follows a music player (the Music Player Daemon, or a desktop player
 over MPRIS) and has it stop at the end of every song. In the gap an animated
 character, Peedy the parrot by default, plays an animation and speaks a
 comment about the songs, the listener, the station and the time of day; then
 the next song starts. The comments and triggers are plain text files.")
# the libraries it links come from dpkg-shlibdeps; the voices and the Qt plugins it loads
# (SVG icons) are read at run time, so no library dependency names them
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS mpd)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "audacious, mpv, mpv-mpris")

include(CPack)
