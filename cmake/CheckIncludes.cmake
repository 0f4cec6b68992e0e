# Reads the files listed in FILES (one path a line) and stops with an error for an include
# that reaches past the include roots: a path that climbs ("../prescription/...", also
# "store/../ui/..."), an absolute path, or a header named by a macro. The roots decide what
# each layer sees only when every include is named from them, as "store/Database.h" is.
# A file is read whatever its name ends in (.cpp, .h, .inl, .hpp ...), and a directive
# however it is spelled (IncludeDirectives.cmake).
# Run by the build before a library compiles: cmake -DFILES=<list> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeDirectives.cmake)
file(STRINGS "${FILES}" files ENCODING UTF-8)
set(refused)
foreach(file IN LISTS files)
  tavorin_include_directives("${file}" includes)
  foreach(named IN LISTS includes)
    if(named MATCHES "^[\"<]([^\">]*)[\">]")
      set(name "${CMAKE_MATCH_1}")
      if(name MATCHES "^/")
        list(APPEND refused "${file}: ${name}: an include is named from the include root, never by an absolute path")
      elseif(name MATCHES "(^|/)\\.\\.(/|$)")
        list(APPEND refused "${file}: ${name}: an include is named from the include root, never by climbing folders")
      endif()
    else()
      list(APPEND refused "${file}: ${named}: an include names its header itself, never through a macro")
    endif()
  endforeach()
endforeach()
# Each on a line of its own, as a compiler's error is, then the stop.
foreach(line IN LISTS refused)
  message(NOTICE "${line}")
endforeach()
if(refused)
  message(FATAL_ERROR "includes that reach past the include roots")
endif()
