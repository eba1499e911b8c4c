# Runs at install time, when the prefix is known (cmake --install --prefix, or /usr when CPack builds
# the package): the launcher and the desktop entry name the installed files by their full paths, so
# the menu entry works from any prefix, on the PATH or not.
# Set by the install rule: BELEMCHEK_TEMPLATES, BELEMCHEK_STAGING, BELEMCHEK_BINDIR,
# BELEMCHEK_DATADIR, BELEMCHEK_LIBEXECDIR (relative to the prefix).
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
string(REGEX REPLACE "(.)/$" "\\1" prefix "${prefix}")
set(launcher "${prefix}/${BELEMCHEK_LIBEXECDIR}/belemchek/belemchek-start")

# A word for sh: in single quotes, a quote inside as '\''.
function(shell_word out text)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()
shell_word(BELEMCHEK_SHARE "${prefix}/${BELEMCHEK_DATADIR}/belemchek")
shell_word(BELEMCHEK_PROGRAM "${prefix}/${BELEMCHEK_BINDIR}/belemchek")

# The Exec key: a path with characters the desktop entry reserves goes in double quotes, with \ " `
# and $ escaped inside them, each backslash then doubled as the key's string type wants; % is %%.
set(BELEMCHEK_EXEC "${launcher}")
if(BELEMCHEK_EXEC MATCHES "[ \t\n\"'\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\\\\\" BELEMCHEK_EXEC "${BELEMCHEK_EXEC}")
  foreach(c "\"" "`" "$")
    string(REPLACE "${c}" "\\\\${c}" BELEMCHEK_EXEC "${BELEMCHEK_EXEC}")
  endforeach()
  set(BELEMCHEK_EXEC "\"${BELEMCHEK_EXEC}\"")
endif()
string(REPLACE "%" "%%" BELEMCHEK_EXEC "${BELEMCHEK_EXEC}")

# Staged in a folder of this destination's own: installs of one build into several prefixes at once
# (the tests do) must not fill in each other's files.
string(SHA256 destination "$ENV{DESTDIR}|${prefix}")
string(SUBSTRING "${destination}" 0 16 destination)
set(staging "${BELEMCHEK_STAGING}/${destination}")
configure_file("${BELEMCHEK_TEMPLATES}/belemchek-start.in" "${staging}/belemchek-start" @ONLY)
configure_file("${BELEMCHEK_TEMPLATES}/belemchek.desktop.in" "${staging}/belemchek.desktop" @ONLY)
file(INSTALL "${staging}/belemchek-start"
     DESTINATION "${prefix}/${BELEMCHEK_LIBEXECDIR}/belemchek"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(INSTALL "${staging}/belemchek.desktop" DESTINATION "${prefix}/${BELEMCHEK_DATADIR}/applications")
file(REMOVE_RECURSE "${staging}")
