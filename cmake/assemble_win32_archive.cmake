# Lays out the Win32 release archive in WORK_DIR/ARCHIVE_NAME and zips it (run by
# cmake -P from Win32Archive.cmake, which passes the paths).
set(root ${WORK_DIR}/${ARCHIVE_NAME})
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${root}/bin ${root}/lib ${root}/host-heap)

string(REPLACE "," ";" PLUGINS "${PLUGINS}")
file(COPY ${KERNELS} ${PLUGINS} DESTINATION ${root}/bin)
# The stand-in for the host's own heap library, kept apart so that it overwrites nothing.
file(COPY ${HEAP} DESTINATION ${root}/host-heap)

# Both import libraries come from the decorated names with kill-at, so that a caller's
# _MMX_NormalBlend@16 (and a __cdecl _NormalBrushPaintSSE2) binds to the undecorated export.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}")
  endif()
endfunction()
run(${DLLTOOL} -k -d ${IMPORT_DEF} -l ${root}/lib/quillon.dll.a)
run(${LLVM_DLLTOOL} -m i386 -k -d ${IMPORT_DEF} -l ${root}/lib/quillon.lib)

file(GLOB headers ${SOURCE_DIR}/include/*.h)
file(COPY ${headers} ${VERSION_HEADER} DESTINATION ${root}/include)
file(COPY ${SOURCE_DIR}/assets/Filter/ DESTINATION ${root}/Filter PATTERN CMakeLists.txt EXCLUDE)
file(COPY ${SOURCE_DIR}/examples/quillon_example_host.c DESTINATION ${root}/examples)
configure_file(${SOURCE_DIR}/docs/win32_archive_readme.txt ${root}/README.txt COPYONLY)
file(GLOB pages ${SOURCE_DIR}/docs/*.md)
file(COPY ${pages} ${SOURCE_DIR}/docs/images DESTINATION ${root}/docs)

run(${CMAKE_COMMAND} -E chdir ${WORK_DIR} ${CMAKE_COMMAND} -E tar cf ${ARCHIVE_NAME}.zip
    --format=zip ${ARCHIVE_NAME})
