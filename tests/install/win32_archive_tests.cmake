# The release archive, checked under Wine as a Windows host developer would use it. The import
# library that the linker's --out-implib makes from the undecorated names is the counter-example.
add_test(NAME win32_archive
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win32_archive_test.sh ${QUILLON_WIN32_ARCHIVE}
                 ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/archive_work
                 $<TARGET_LINKER_FILE:quillon>)
set_tests_properties(win32_archive PROPERTIES TIMEOUT 300)
