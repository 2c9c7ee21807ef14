# A Debian package of everything `cmake --install` installs (the tool, the library with its
# headers, the data folder, the man pages, the completions): cmake --build build --target package.
# The shared libraries the tool needs become its dependencies through dpkg-shlibdeps; building
# against the library also needs the development packages, which it recommends.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chromasyn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR chromasyn)
set(CPACK_PACKAGE_CONTACT "chromasyn maintainers <maintainers@chromasyn.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert source code into syntax-coloured documents")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "chromasyn turns source code into syntax-coloured documents: HTML 4.0, XHTML 1.1, RTF, LaTeX,
plain TeX, XML, ANSI, xterm 256-colour and 24-bit terminal text and HTML 3.2, single files or
whole source trees with index pages. Languages and themes are plain data files that users add in their
own folder. The package holds the command-line tool, its data, the library with its headers, the
man pages and completions for bash, zsh and fish.")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://chromasyn.org)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpcre2-dev, pkg-config")
if(CHROMASYN_WITH_ASTYLE)
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", libastyle-dev")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_STRIP_FILES ON)
include(CPack)
