# Fails when a library's file includes a library it does not sit above, a file
# of the executable includes a part of it walled off from it, or GTK outside
# the platform's GTK backend, however the include is written (from the
# root or relative to the file) and in whatever kind of source or header; an
# include inside a comment counts for nothing. Run by CTest (its own cases are
# in check_layering_test.cmake):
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
# Inside the executable, each wall: where a file sits (a folder, or the start
# of a file's name) and what it may not include. The window-less modes and what
# they share with the windows never include the editor's application; a
# document is read without the exports.
set(app_walls
  "brivane-app/src/document/ brivane-app/src/main/ brivane-app/src/export/"
  "brivane-app/src/export/ brivane-app/src/main/"
  "brivane-app/src/frame/ brivane-app/src/main/"
  "brivane-app/src/pptx/ brivane-app/src/main/"
  "brivane-app/src/snapshot/ brivane-app/src/main/"
  "brivane-app/src/stress. brivane-app/src/main/"
)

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

# Every kind of file the compiler may read, headers of any spelling included.
set(source_globs *.cpp *.hpp *.h *.inl *.ipp)

# The pieces of a file's text, in order: string literals (a "/*" inside one
# opens no comment), comments, runs of other text and single characters.
set(pieces [=[R"\(([^)]|\)+[^)"])*\)+"|"([^"\\
]|\\.)*"|'([^'\\
]|\\.)*'|//[^
]*|/\*([^*]|\*+[^*/])*\*+/|[^"'/R]+|.]=])

# The includes of `file` that the compiler reads, each as written between its
# quotes or brackets ("brivane-core/…" or <gtk/…>); an include inside a comment
# is none.
function(read_includes file out)
  file(READ ${ROOT}/${file} text)
  string(FIND "${text}" "/*" block)
  if(NOT block EQUAL -1)
    # Semicolons and brackets would split or join the list of pieces; no
    # include needs them.
    string(REGEX REPLACE "[][;]" " " text "${text}")
    string(REGEX MATCHALL "${pieces}" pieces_of_text "${text}")
    set(text)
    foreach(piece IN LISTS pieces_of_text)
      if(piece MATCHES "^/[/*]")
        string(APPEND text " ")
      else()
        string(APPEND text "${piece}")
      endif()
    endforeach()
  endif()
  string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*[\"<][^\">\n]*[\">]" lines "${text}")
  set(includes)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\n?[ \t]*#[ \t]*include[ \t]*" "" written "${line}")
    list(APPEND includes "${written}")
  endforeach()
  set(${out} ${includes} PARENT_SCOPE)
endfunction()

# Where an include written in `file` leads, from the checkout's root: a quoted
# path is looked for beside the including file first, as the compiler does, and
# a path starting with "." can only mean that place; anything else is found
# from the root (the one include folder), as written.
function(resolve_include file written out)
  string(REGEX REPLACE "^.(.*).$" "\\1" path "${written}")
  if(written MATCHES "^\"")
    get_filename_component(folder ${file} DIRECTORY)
    cmake_path(SET beside NORMALIZE "${folder}/${path}")
    if(EXISTS ${ROOT}/${beside} OR path MATCHES "^\\.")
      set(path "${beside}")
    endif()
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

foreach(library IN LISTS below)
  set(globs)
  foreach(glob IN LISTS source_globs)
    list(APPEND globs ${ROOT}/${library}/src/${glob} ${ROOT}/${library}/tests/${glob})
  endforeach()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${globs})
  foreach(file IN LISTS files)
    read_includes(${file} includes)
    foreach(written IN LISTS includes)
      resolve_include(${file} "${written}" path)
      if(path MATCHES "^(brivane-[a-z]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST uses_${library})
          list(APPEND faults "${file}: #include ${written}: ${library} may not include ${CMAKE_MATCH_1}")
        endif()
      elseif(path MATCHES "^(gtk|gdk)/" AND NOT file MATCHES "^${gtk_folder}")
        list(APPEND faults "${file}: #include ${written}: only ${gtk_folder} includes GTK")
      endif()
      foreach(wall IN LISTS app_walls)
        string(REPLACE " " ";" wall "${wall}")
        list(POP_FRONT wall place)
        string(FIND "${file}" "${place}" at)
        if(NOT at EQUAL 0)
          continue()
        endif()
        foreach(closed IN LISTS wall)
          string(FIND "${path}" "${closed}" at)
          if(at EQUAL 0)
            list(APPEND faults "${file}: #include ${written}: ${place} may not include ${closed}")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that break the layering:\n  ${text}")
endif()
