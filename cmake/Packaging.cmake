# `cmake --build build --target package` makes a Debian package of what `cmake --install`
# installs, under /usr. dpkg-shlibdeps (Debian package dpkg-dev) finds the libraries the
# programs link; the Qt plug-ins they load at run time are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumifolio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo album maker: HTML albums for a disk or a CD from folders of photos and videos")
# One string: two would be joined into a list, with a ";" between them in the package.
set(CPACK_PACKAGE_DESCRIPTION
    "Lumifolio turns a folder tree of photos and videos (JPEG, and a phone's HEIC, PNG and WebP
photos, videos and Live Photos) into a static HTML photo album that can be browsed from a
disk or a CD, with a window and a command line (lumifolio-cli).")
set(CPACK_PACKAGE_CONTACT "Lumifolio maintainers <maintainers@lumifolio.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs without their debug information: a tenth of the size.
set(CPACK_STRIP_FILES ON)
# Loaded or started, not linked, so dpkg-shlibdeps cannot see them: the help's database driver
# and the browser engine's helper process.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6webenginecore6-bin, qt6-image-formats-plugins")
# Qt's own German (and other) texts for the standard buttons and file dialogs; the program's
# own translations are in the package.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
