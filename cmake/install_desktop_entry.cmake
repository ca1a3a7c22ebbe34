# Run at install time: writes the desktop entry with Exec naming the installed launcher by its
# absolute path, so the entry starts the game whether or not the prefix's bin is on the PATH.
# Reads ZAZU_DESKTOP_IN (the entry's source), ZAZU_DESKTOP_OUT (where the entry is written before
# it is installed: in the build folder, since an install script's current binary folder is the
# folder the install was started from), ZAZU_BINDIR and ZAZU_DATADIR (as configured) and
# CMAKE_INSTALL_PREFIX (the prefix of this install).
if(IS_ABSOLUTE "${ZAZU_BINDIR}")
  set(launcher "${ZAZU_BINDIR}/zazu")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${ZAZU_BINDIR}/zazu")
endif()
if(IS_ABSOLUTE "${ZAZU_DATADIR}")
  set(appdir "${ZAZU_DATADIR}/applications")
else()
  set(appdir "${CMAKE_INSTALL_PREFIX}/${ZAZU_DATADIR}/applications")
endif()
# The Exec key's rules: a path with reserved characters is quoted, and inside the quotes " ` $
# and \ take a backslash; the key's value is a string, whose backslashes are doubled again; a
# percent sign is written twice.
set(exec "${launcher}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\\\"" exec "${exec}")
  string(REPLACE "`" "\\\\`" exec "${exec}")
  string(REPLACE "$" "\\\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
file(READ "${ZAZU_DESKTOP_IN}" entry)
string(REGEX MATCH "\nExec=[^\n]*\n" line "${entry}")
string(REPLACE "${line}" "\nExec=${exec}\n" entry "${entry}")
file(WRITE "${ZAZU_DESKTOP_OUT}" "${entry}")
file(INSTALL DESTINATION "${appdir}" TYPE FILE FILES "${ZAZU_DESKTOP_OUT}")
