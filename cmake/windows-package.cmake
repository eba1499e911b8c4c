# The Windows zip, belemchek-VERSION-windows-x64.zip: one folder with the programs (the teachers' tool
# among them), the letters, the sample bank, the letters' licence, a README for teachers (in Tatar and
# Russian, UTF-8 with a byte-order mark and CR LF so that Notepad shows it) and, when the build is given
# a browser build (BELEMCHEK_WEB_FOLDER), the pupils' page in web\ beside belemchek-teacher.exe, where
# its serve command looks for it; to copy onto a school PC or a network share. Made by `cpack -G ZIP`
# in a Windows build (scripts/package-windows). The setup program (scripts/package-windows-setup) takes
# the same files, laid out by `cmake --install`, and its own README, made here too.
foreach(readme README.txt README-setup.txt)
  set(template ${CMAKE_SOURCE_DIR}/packaging/windows/${readme})
  file(READ ${template} text)
  belemchek_web_lines(text "${text}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/package/${readme} CONTENT "${text}" @ONLY NEWLINE_STYLE CRLF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
endforeach()
install(TARGETS belemchek belemchek-sim belemchek-teacher RUNTIME DESTINATION .)
install(FILES ${BELEMCHEK_DATA_FILES} ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION .)
belemchek_install_web_folder(web)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME belemchek)
set(CPACK_PACKAGE_FILE_NAME belemchek-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)  # the debugging information stays in the build
include(CPack)
