# The program's browser build, carried by this build's packages beside the teachers' tool, whose serve
# command hands it to the pupils' browsers: BELEMCHEK_WEB_FOLDER names the folder BUILD/web of a
# browser build (scripts/build-web). Emscripten is a build of its own, so a native or Windows build
# never makes it; without the folder the packages are made without it and `serve` needs --web.
set(BELEMCHEK_WEB_FOLDER "" CACHE PATH "The browser build's web folder (BUILD/web of scripts/build-web) for the packages to carry")

# What a browser build lays out for the page to start the program (packaging/web).
set(BELEMCHEK_WEB_PAGE_FILES index.html belemchek.js belemchek.wasm)
if(BELEMCHEK_WEB_FOLDER)
  foreach(file ${BELEMCHEK_WEB_PAGE_FILES})
    if(NOT EXISTS "${BELEMCHEK_WEB_FOLDER}/${file}")
      message(FATAL_ERROR "BELEMCHEK_WEB_FOLDER: \"${BELEMCHEK_WEB_FOLDER}\" has no ${file}: give the folder web of a "
                          "browser build (scripts/build-web BUILD makes BUILD/web), or leave it empty for packages without it")
    endif()
  endforeach()
endif()

# Installs the web folder as DESTINATION: the page and the program, read from the folder when the
# install runs, so a browser build made anew after configuring is the one installed. The files the
# program finds in its folder (the letters, the sample bank, the letters' licence) stay out: each
# package has them once already, and `serve` hands out the bank and the letters of the folder it
# serves, never those of the web folder, so a copy there would be a bank a teacher edits in vain.
function(belemchek_install_web_folder destination)
  if(NOT BELEMCHEK_WEB_FOLDER)
    return()
  endif()
  set(data_patterns)
  foreach(file ${BELEMCHEK_DATA_FILES})
    get_filename_component(name ${file} NAME)
    list(APPEND data_patterns PATTERN ${name} EXCLUDE)
  endforeach()
  install(DIRECTORY "${BELEMCHEK_WEB_FOLDER}/" DESTINATION ${destination}
          FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
          DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
          ${data_patterns})
endfunction()

# A teachers' README's text for this build: the lines that begin with "[web] " tell of the web folder,
# kept (without the mark) when the package carries it and left out when it does not.
function(belemchek_web_lines out text)
  if(BELEMCHEK_WEB_FOLDER)
    string(REGEX REPLACE "(^|\n)\\[web\\] " "\\1" text "${text}")
  else()
    string(REGEX REPLACE "\n\\[web\\] [^\n]*" "" text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
