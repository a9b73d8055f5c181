# Fails when a library's file includes a library it does not sit above, or GTK
# outside the platform's GTK backend. Run by CTest:
#   cmake -DROOT=<checkout> -P cmake/check_layering.cmake
cmake_minimum_required(VERSION 3.25)

# The libraries bottom up, each followed by the libraries it may include; a
# library names only libraries on earlier lines, so includes only go down.
set(levels
  "brivane-core"
  "brivane-render brivane-core"
  "brivane-interop brivane-core brivane-render"  # render's codecs crop imported pictures
  "brivane-platform brivane-core brivane-render"
  "brivane-ui brivane-core brivane-render"
  "brivane-editor brivane-core brivane-render brivane-ui"
  "brivane-panels brivane-core brivane-render brivane-platform brivane-ui brivane-editor"
  "brivane-app brivane-core brivane-render brivane-interop brivane-platform brivane-ui brivane-editor brivane-panels"
)
# The only folder whose files may include GTK and GDK.
set(gtk_folder brivane-platform/src/gtk/)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<checkout> -P check_layering.cmake")
endif()

set(faults)
set(below)
foreach(level IN LISTS levels)
  string(REPLACE " " ";" level "${level}")
  list(POP_FRONT level library)
  foreach(used IN LISTS level)
    if(NOT used IN_LIST below)
      list(APPEND faults "${library} uses ${used}, which is not on a line below it")
    endif()
  endforeach()
  list(APPEND below ${library})
  set(uses_${library} ${library} ${level})
endforeach()

file(GLOB folders RELATIVE ${ROOT} ${ROOT}/brivane-*)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${ROOT}/${folder} AND NOT folder IN_LIST below)
    list(APPEND faults "${folder} has no line in the level list")
  endif()
endforeach()

foreach(library IN LISTS below)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${library}/src/*.[ch]pp ${ROOT}/${library}/tests/*.[ch]pp)
  foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](brivane-[a-z]+/|gtk/|gdk/)")
    foreach(line IN LISTS includes)
      if(line MATCHES "[\"<](brivane-[a-z]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST uses_${library})
          list(APPEND faults "${file}: ${line}: ${library} may not include ${CMAKE_MATCH_1}")
        endif()
      elseif(NOT file MATCHES "^${gtk_folder}")
        list(APPEND faults "${file}: ${line}: only ${gtk_folder} includes GTK")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that break the layering:\n  ${text}")
endif()
