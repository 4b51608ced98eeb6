# The Win32 release archive, quillon-VERSION-win32.zip, made with every build of the Win32
# tree so that its tests run on what ships: the DLLs, import libraries for MinGW (.dll.a) and
# for the Microsoft toolchain (.lib), the public headers, the sample Filter folder, the example
# host's source, the reference and the README for host developers.
find_program(QUILLON_LLVM_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)

file(GLOB_RECURSE archive_inputs ${PROJECT_SOURCE_DIR}/include/*.h
     ${PROJECT_SOURCE_DIR}/assets/Filter/*.bmp ${PROJECT_SOURCE_DIR}/assets/Filter/*.txt
     ${PROJECT_SOURCE_DIR}/examples/*.c ${PROJECT_SOURCE_DIR}/docs/win32_archive_readme.txt
     ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/images/*.png)
add_custom_command(
  OUTPUT ${QUILLON_WIN32_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -DARCHIVE_NAME=${QUILLON_WIN32_ARCHIVE_NAME}
          -DWORK_DIR=${PROJECT_BINARY_DIR}/archive -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DVERSION_HEADER=${QUILLON_GENERATED_INCLUDE_DIR}/quillon_version.h
          -DIMPORT_DEF=${QUILLON_IMPORT_DEF} -DDLLTOOL=${CMAKE_DLLTOOL}
          -DLLVM_DLLTOOL=${QUILLON_LLVM_DLLTOOL} -DKERNELS=$<TARGET_FILE:quillon>
          -DPLUGINS=$<TARGET_FILE:tamarind>,$<TARGET_FILE:rozadiv>
          -DHEAP=$<TARGET_FILE:kvheap> -P ${CMAKE_CURRENT_LIST_DIR}/assemble_win32_archive.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/archive/${QUILLON_WIN32_ARCHIVE_NAME}.zip
          ${QUILLON_WIN32_ARCHIVE}
  DEPENDS quillon tamarind rozadiv kvheap ${QUILLON_IMPORT_DEF} ${archive_inputs}
          ${CMAKE_CURRENT_LIST_DIR}/assemble_win32_archive.cmake
  COMMENT "Win32 release archive ${QUILLON_WIN32_ARCHIVE_NAME}.zip")
add_custom_target(release_archive ALL DEPENDS ${QUILLON_WIN32_ARCHIVE})
