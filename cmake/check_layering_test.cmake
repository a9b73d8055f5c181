# The layering check on small checkouts of one or two files each: every case
# must find exactly the fault it names, or none. Run by CTest:
#   cmake -DWORK=<scratch folder> -P cmake/check_layering_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT WORK)
  message(FATAL_ERROR "usage: cmake -DWORK=<scratch folder> -P check_layering_test.cmake")
endif()
set(check ${CMAKE_CURRENT_LIST_DIR}/check_layering.cmake)
set(wrong)

# layering_case(<name> <fault or "">  <path> <text> [<path> <text>]…)
# Writes the files into a checkout of their own and runs the check on it. An
# empty fault means the check must pass; otherwise it must fail and its
# message must hold the fault.
function(layering_case name fault)
  string(MAKE_C_IDENTIFIER "${name}" folder)
  set(root ${WORK}/${folder})
  file(REMOVE_RECURSE ${root})
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path text)
    file(WRITE ${root}/${path} "${text}\n")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${check}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(fault STREQUAL "" AND NOT status EQUAL 0)
    set(wrong "${wrong}\n${name}: a fault was found where there is none:\n${output}" PARENT_SCOPE)
  elseif(NOT fault STREQUAL "" AND status EQUAL 0)
    set(wrong "${wrong}\n${name}: the check passed, missing \"${fault}\"" PARENT_SCOPE)
  elseif(NOT fault STREQUAL "")
    string(FIND "${output}" "${fault}" found)
    if(found EQUAL -1)
      set(wrong "${wrong}\n${name}: the message lacks \"${fault}\":\n${output}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(app_header "brivane-app/src/main/app.hpp" [[#pragma once]])
set(core_up "brivane-core may not include brivane-app")

# Written from the root, as every include should be.
layering_case("an include from the root going up" "brivane-core/src/a.cpp: #include \"brivane-app/src/main/app.hpp\": ${core_up}"
  brivane-core/src/a.cpp [[#include "brivane-app/src/main/app.hpp"]] ${app_header})
layering_case("an include from the root going down" ""
  brivane-app/src/a.cpp [[#include "brivane-core/src/model/deck.hpp"]])

# Relative paths lead where the compiler finds them: beside the including file.
layering_case("a relative include going up" ${core_up}
  brivane-core/src/model/deck.hpp [[#include "../../../brivane-app/src/main/app.hpp"]])
layering_case("a relative include going down" ""
  brivane-app/src/main/a.cpp [[#include "../../../brivane-core/src/model/deck.hpp"]])
layering_case("relative includes in the library's own folders" ""
  brivane-app/src/main/a.cpp "#include \"../menu/app_menu.hpp\"\n#include \"app.hpp\""
  ${app_header})
layering_case("a file beside the including one, named like a library's" ""
  brivane-core/src/a.cpp [[#include "brivane-app/b.hpp"]]
  brivane-core/src/brivane-app/b.hpp [[#pragma once]])

# The walls inside the executable.
layering_case("a window-less mode including the editor's application"
  "brivane-app/src/snapshot/a.cpp: #include \"brivane-app/src/main/app.hpp\": brivane-app/src/snapshot/ may not include brivane-app/src/main/"
  brivane-app/src/snapshot/a.cpp [[#include "brivane-app/src/main/app.hpp"]] ${app_header})
layering_case("the test-deck mode including it relative to its file"
  "brivane-app/src/stress. may not include brivane-app/src/main/"
  brivane-app/src/stress.cpp [[#include "main/app.hpp"]] ${app_header})
layering_case("the document including the exports"
  "brivane-app/src/document/a.cpp: #include \"brivane-app/src/export/b.hpp\": brivane-app/src/document/ may not include brivane-app/src/export/"
  brivane-app/src/document/a.cpp [[#include "brivane-app/src/export/b.hpp"]]
  brivane-app/src/export/b.hpp [[#pragma once]])
layering_case("the application including a mode and the document" ""
  brivane-app/src/main/flows/a.cpp "#include \"brivane-app/src/snapshot/b.hpp\"\n#include \"brivane-app/src/document/c.hpp\""
  brivane-app/src/snapshot/b.hpp [[#pragma once]] brivane-app/src/document/c.hpp [[#pragma once]])
layering_case("the exports including the document" ""
  brivane-app/src/export/a.cpp [[#include "brivane-app/src/document/worker_pool.hpp"]])

# Every kind of header.
foreach(extension h inl ipp)
  layering_case("an include going up in a .${extension} file" "brivane-core/src/a.${extension}"
    brivane-core/src/a.${extension} [[#include "brivane-app/src/main/app.hpp"]])
endforeach()

# Comments hold no includes; strings hold no comments.
layering_case("an include inside a block comment" ""
  brivane-core/src/a.cpp "/*\n#include \"brivane-app/src/main/app.hpp\"\n*/")
layering_case("an include inside a line comment" ""
  brivane-core/src/a.cpp [[// #include "brivane-app/src/main/app.hpp"]])
layering_case("an include after a closed block comment" ${core_up}
  brivane-core/src/a.cpp "/* the shell's */ #include \"brivane-app/src/main/app.hpp\"")
layering_case("a comment's opening inside a string" ${core_up}
  brivane-core/src/a.cpp "const char* glob = \"src/*.hpp\"\n#include \"brivane-app/src/main/app.hpp\"\n// */")

# GTK only in the GTK backend.
layering_case("GTK outside the GTK backend" "only brivane-platform/src/gtk/ includes GTK"
  brivane-platform/src/a.cpp [[#include <gtk/gtk.h>]])
layering_case("GTK in the GTK backend" ""
  brivane-platform/src/gtk/a.cpp [[#include <gtk/gtk.h>]])

if(wrong)
  message(FATAL_ERROR "The layering check answered wrongly:${wrong}")
endif()
