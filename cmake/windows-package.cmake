# The Windows zip, belemchek-VERSION-windows-x64.zip: one folder with the programs (the teachers' tool
# among them), the letters, the
# sample bank, the letters' licence and a README for teachers (in Tatar and Russian, UTF-8 with a
# byte-order mark and CR LF so that Notepad shows it), to copy onto a school PC or a network share.
# Made by `cpack -G ZIP` in a Windows build (scripts/package-windows).
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt ${CMAKE_BINARY_DIR}/package/README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(TARGETS belemchek belemchek-sim belemchek-teacher RUNTIME DESTINATION .)
install(FILES ${BELEMCHEK_DATA_FILES} ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME belemchek)
set(CPACK_PACKAGE_FILE_NAME belemchek-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)  # the debugging information stays in the build
include(CPack)
