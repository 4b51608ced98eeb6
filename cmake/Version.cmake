# The project version, set once in project(), reaches every place that shows it: the Linux
# SOVERSIONs, the VERSIONINFO resource of every Win32 DLL, the installed packages and a header
# that programs built here can include.
set(QUILLON_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quillon_version.h.in
               ${QUILLON_GENERATED_INCLUDE_DIR}/quillon_version.h @ONLY)
add_library(quillon_version INTERFACE)
target_include_directories(quillon_version INTERFACE ${QUILLON_GENERATED_INCLUDE_DIR})

if(WIN32)
  enable_language(RC)
endif()

# quillon_version_resource(<target> <description>)
# Gives a Win32 DLL its VERSIONINFO resource (file and product version, description, file
# name); does nothing on other targets.
function(quillon_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(QUILLON_RESOURCE_DESCRIPTION "${description}")
  set(QUILLON_RESOURCE_FILE_NAME "${output_name}.dll")
  set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${resource} @ONLY)
  target_sources(${target} PRIVATE ${resource})
endfunction()

