# Where `cmake --install` puts what a host needs, below the prefix: the usual GNU folders, with
# the plug-ins in a folder of their own (a host opens them by path) and the tone filter's sample
# Filter folder among the data, for a host to copy beside its executable.
include(GNUInstallDirs)
set(QUILLON_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/quillon)
set(QUILLON_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/quillon/plugins)
set(QUILLON_INSTALL_FILTERDIR ${CMAKE_INSTALL_DATADIR}/quillon/Filter)
set(QUILLON_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/quillon)

# The Win32 release archive, made in the top of the Win32 tree (cmake/Win32Archive.cmake).
set(QUILLON_WIN32_ARCHIVE_NAME quillon-${PROJECT_VERSION}-win32)
set(QUILLON_WIN32_ARCHIVE ${PROJECT_BINARY_DIR}/${QUILLON_WIN32_ARCHIVE_NAME}.zip)
