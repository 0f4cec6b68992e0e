# The include directives of a file read as the compiler reads them, for the checks of
# CheckIncludes.cmake and CheckAreas.cmake: lines joined where one ends with a backslash,
# comments taken out wherever they stand (before the "#", between it and "include", over
# several lines), a directive spelled with "#" or its digraph "%:", and nothing taken from
# inside a string (a raw string may hold whole lines that look like directives).
#
# tavorin_include_directives(<file> <var>) sets <var> to the list of what follows
# "include" or "include_next" in each directive, stripped: "store/Database.h" with its
# quotes, <QWidget> with its brackets, or the macro that names the header.

function(tavorin_include_directives file out_var)
  file(READ "${file}" text)
  string(REGEX REPLACE "\\\\\r?\n" "" text "${text}")
  # The literals and comments, each marked off in the order they begin, so a "//" inside a
  # string is no comment and a quote inside a comment opens no string.
  set(line_comment "//[^\n]*")
  set(block_comment "/\\*([^*]|\\*+[^*/])*\\*+/")
  set(raw_string "R\"\\(([^)]|\\)+[^)\"])*\\)+\"")
  set(quoted "\"([^\"\\\\\n]|\\\\.)*\"")
  set(character "'([^'\\\\\n]|\\\\.)*'")
  string(ASCII 1 open)
  string(ASCII 2 close)
  string(REGEX REPLACE "(${line_comment}|${block_comment}|${raw_string}|${quoted}|${character})"
         "${open}\\1${close}" text "${text}")
  # A comment is one blank; a raw string is emptied (a quoted string or character stays on
  # its line and cannot start one); the marks go.
  string(REGEX REPLACE "${open}/[^${close}]*${close}" " " text "${text}")
  string(REGEX REPLACE "${open}R[^${close}]*${close}" "\"\"" text "${text}")
  string(REGEX REPLACE "[${open}${close}]" "" text "${text}")
  # A list element ends at a semicolon.
  string(REPLACE ";" " " text "${text}")
  string(ASCII 11 vertical_tab)
  string(ASCII 12 form_feed)
  set(blank "[ \t${vertical_tab}${form_feed}]")
  string(REGEX MATCHALL "(^|\n)${blank}*(#|%:)${blank}*include(_next)?[^\n]*" lines "${text}")
  set(directives)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\n?${blank}*(#|%:)${blank}*include(_next)?" "" named "${line}")
    string(STRIP "${named}" named)
    list(APPEND directives "${named}")
  endforeach()
  set(${out_var} "${directives}" PARENT_SCOPE)
endfunction()
