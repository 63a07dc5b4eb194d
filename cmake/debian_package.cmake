# `cpack -G DEB` in the build folder makes the Debian package of the program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spiegelung)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Spiegelung <spiegelung@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lichtwege zwischen zwei ebenen Spiegeln")
set(CPACK_PACKAGE_DESCRIPTION
    "A German-language teaching program for plane optics: it constructs the virtual images of a
point in two plane mirrors and draws the light paths to an observer's eye, logging every value.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Libraries come from dpkg-shlibdeps; what the program loads at run time is named here: the
# German texts of Qt's dialogs, the window system plugins and the font the windows use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, qt6-qpa-plugins, fonts-liberation")
# The icon, menu and file type caches are updated by dpkg's triggers of the packages that own
# them; the package needs no scripts of its own.
include(CPack)
