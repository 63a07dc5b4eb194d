# `cpack -G DEB` in the build folder makes the Debian package of the program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spiegelung)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The project maintains the package; it has no mail address yet, so none is named.
set(CPACK_PACKAGE_CONTACT "Spiegelung-Projekt")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Spiegelung-Projekt")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lichtwege zwischen zwei ebenen Spiegeln")
# Extended description lines stay within 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Ein Lehrprogramm zur Optik ebener Spiegel: Zwei ebene Spiegel treffen sich
unter einem einstellbaren Winkel. Das Programm konstruiert die virtuellen
Bilder eines Punktes durch wechselweise Spiegelung, zeichnet die farbigen
Strahlengänge, auf denen das Licht des Punktes das Auge erreicht, und
schreibt jeden Zwischenwert ins Log.")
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
