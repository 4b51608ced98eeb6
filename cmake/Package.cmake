# The public headers and the packages through which another build finds the installed
# libraries: a CMake config package (quillon::quillon, quillon::plugin_api, quillon::kvheap and
# the plug-in and Filter folders) and pkg-config files. On Win32 the release archive takes
# their place (cmake/Win32Archive.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/include/quillon.h ${PROJECT_SOURCE_DIR}/include/quillon_exports.h
              ${PROJECT_SOURCE_DIR}/include/plugin_api.h ${PROJECT_SOURCE_DIR}/include/kvheap.h
              ${QUILLON_GENERATED_INCLUDE_DIR}/quillon_version.h
        DESTINATION ${QUILLON_INSTALL_INCLUDEDIR})

# The reference for host developers.
file(GLOB reference_pages ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${reference_pages} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The example host with its CMake project, so that the installed tree shows a host how to build.
install(FILES ${PROJECT_SOURCE_DIR}/examples/quillon_example_host.c
              ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The plug-in interface is headers only: a host opens the plug-ins by path at run time.
add_library(quillon_plugin_api INTERFACE)
set_target_properties(quillon_plugin_api PROPERTIES EXPORT_NAME plugin_api)
target_include_directories(quillon_plugin_api
  INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
            $<INSTALL_INTERFACE:${QUILLON_INSTALL_INCLUDEDIR}>)
install(TARGETS quillon_plugin_api EXPORT quillonTargets)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/Win32Archive.cmake)
  return()
endif()

include(CMakePackageConfigHelpers)
install(EXPORT quillonTargets NAMESPACE quillon:: DESTINATION ${QUILLON_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/quillonConfig.cmake.in
  ${PROJECT_BINARY_DIR}/quillonConfig.cmake
  INSTALL_DESTINATION ${QUILLON_INSTALL_CMAKEDIR}
  PATH_VARS QUILLON_INSTALL_PLUGINDIR QUILLON_INSTALL_FILTERDIR)
# The ABI holds within a major version.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/quillonConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/quillonConfig.cmake
              ${PROJECT_BINARY_DIR}/quillonConfigVersion.cmake
        DESTINATION ${QUILLON_INSTALL_CMAKEDIR})

# pkg-config files whose paths start from their own folder, so a moved tree still works.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH QUILLON_PC_PREFIX_FROM_PCFILEDIR /root/${pkgconfig_dir} /root)
string(REGEX REPLACE "/$" "" QUILLON_PC_PREFIX_FROM_PCFILEDIR "${QUILLON_PC_PREFIX_FROM_PCFILEDIR}")
foreach(pc quillon quillon-plugin-api)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${pkgconfig_dir})
endforeach()
