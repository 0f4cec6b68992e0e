# Reads the includes between the window areas (src/<area>/, its services included) and
# stops with an error where they break the guide's rules (docs/ARCHITECTURE.md, Layers):
# - one area's window never includes another area's window header, but for the two uses
#   listed below;
# - an area uses another's in one direction only: no two areas depend on each other, by
#   their windows or by their services.
# FILES lists the areas' files (one path a line), SOURCE_DIR is src/. A layering probe adds
# PROBE, a file read as though it stood at PROBE_AS (a path under src/).
# Run by the build before the services and the windows compile:
#   cmake -DFILES=<list> -DSOURCE_DIR=<src> [-DPROBE=<file> -DPROBE_AS=<area/...>] -P CheckAreas.cmake
cmake_minimum_required(VERSION 3.25)

# The uses of another area's window header, as "<file> <header>": the file (named from
# src/) that may include the header of another area's windows; "*" is any.
set(window_uses
    # The shell makes every window, and its main window hands the prescription window the
    # herbal usages at start-up.
    "shell/Windows.cpp *"
    "shell/MainWindow.cpp prescription/PrescriptionWindow.h"
    # Printing is the one printer all windows share.
    "* printing/PrinterDevice.h"
    "* printing/PrescriptionPrints.h")

set(areas shell prescription printing catalogue clinical purchasing reports)
set(window_rule "one area's window never includes another area's window header, but for two uses (cmake/CheckAreas.cmake)")
set(direction_rule "an area uses another's in one direction only: no two areas depend on each other")

include(${CMAKE_CURRENT_LIST_DIR}/IncludeDirectives.cmake)
list(JOIN areas "|" area_names)

function(window_use_allowed name header out_var)
  set(allowed FALSE)
  foreach(use IN LISTS window_uses)
    string(REPLACE " " ";" use "${use}")
    list(GET use 0 from)
    list(GET use 1 to)
    if((from STREQUAL "*" OR from STREQUAL name) AND (to STREQUAL "*" OR to STREQUAL header))
      set(allowed TRUE)
    endif()
  endforeach()
  set(${out_var} ${allowed} PARENT_SCOPE)
endfunction()

file(STRINGS "${FILES}" files ENCODING UTF-8)
set(named_files)
foreach(file IN LISTS files)
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
  list(APPEND named_files "${name}|${file}")
endforeach()
if(PROBE)
  list(APPEND named_files "${PROBE_AS}|${PROBE}")
endif()

# Every include of one area's header in another's file: "<from area> <to area>" and the
# include itself as "<file>: <header>".
set(refused)
set(directions)
foreach(entry IN LISTS named_files)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 file)
  if(NOT name MATCHES "^(${area_names})/")
    continue()
  endif()
  string(REGEX REPLACE "/.*" "" area "${name}")
  tavorin_include_directives("${file}" includes)
  foreach(named IN LISTS includes)
    if(NOT named MATCHES "^[\"<]([^\">]*)[\">]")
      continue()  # a header named by a macro is refused by CheckIncludes.cmake
    endif()
    # "./prescription//X.h" finds the same header as "prescription/X.h".
    string(REGEX REPLACE "/+" "/" header "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "(^|/)(\\./)+" "\\1" header "${header}")
    if(NOT header MATCHES "^(${area_names})/")
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" used "${header}")
    if(used STREQUAL area)
      continue()
    endif()
    if(NOT header MATCHES "^[^/]+/service/")
      window_use_allowed("${name}" "${header}" allowed)
      if(NOT allowed)
        list(APPEND refused "${file}: ${header}: ${window_rule}")
      endif()
    endif()
    list(APPEND directions "${area}>${used}")
    list(APPEND uses_${area}_${used} "${file}: ${header}")
  endforeach()
endforeach()

# A pair of areas used in both directions: each include of either direction is named.
list(REMOVE_DUPLICATES directions)
foreach(direction IN LISTS directions)
  string(REPLACE ">" ";" pair "${direction}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  if("${to}>${from}" IN_LIST directions)
    list(GET uses_${to}_${from} 0 back)
    foreach(use IN LISTS uses_${from}_${to})
      list(APPEND refused "${use}: ${direction_rule}, and ${to} uses ${from} (${back})")
    endforeach()
  endif()
endforeach()

# Each on a line of its own, as a compiler's error is, then the stop.
foreach(line IN LISTS refused)
  message(NOTICE "${line}")
endforeach()
if(refused)
  message(FATAL_ERROR "includes between the areas that break the guide's rules")
endif()
