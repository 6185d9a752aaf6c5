# The Debian package (cpack -G DEB from the build folder). The shared libraries the programs
# link are found by dpkg-shlibdeps; what Qt loads at run time, and the caption's default
# font, are named here.
set(CPACK_PACKAGE_NAME "velloria")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Velloria developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn a photograph into a drawing or a painting")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velloria draws a photograph in one of 32 styles (pencil, pen and ink, painting, stylized\n"
    "and more) with five parameters and a live preview, adds finishing touches (softened\n"
    "edges, paper texture, frames, a caption) and saves or prints the result. velloria-cli\n"
    "runs the same styles from the command line without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Velloria developers <velloria@localhost>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin of Qt, and the font captions are set in by default.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
