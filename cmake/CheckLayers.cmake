# cmake -DSOURCE_DIR=<repo> -P CheckLayers.cmake: fails, listing every offending line, when an include
# breaks the layering.
#
# - The engine (src/engine) includes no game or framework code.
# - The game folders, then the framework, form a stack, bottom first; a folder includes the engine, its
#   own files and the folders beneath it, never one above it (a sub-folder such as world/stones counts as
#   its top folder). A lower folder reaches a higher one through an interface in the vocabulary.
# - Their files include no library headers: only the standard library, nlohmann/json in a .cpp and its
#   forward declarations (nlohmann/json_fwd.hpp) anywhere.
#
# A new folder goes into GAME_STACK at its place in the stack (ads, analytics, privacy, services: where
# they fall among the framework's folders).
set(GAME_STACK services vocabulary flow world titan humans screens framework analytics privacy)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_DIR=<the repository>")
endif()

set(problems "")

function(include_lines file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The engine.
file(GLOB_RECURSE engine_files ${SOURCE_DIR}/src/engine/*.h ${SOURCE_DIR}/src/engine/*.cpp)
foreach(file IN LISTS engine_files)
  include_lines(${file} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "\"([a-z_]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "engine")
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
      string(APPEND problems "  ${rel}: ${line} (the engine includes no game code)\n")
    endif()
  endforeach()
endforeach()

# The game.
list(LENGTH GAME_STACK stack_size)
math(EXPR last "${stack_size} - 1")
foreach(rank RANGE ${last})
  list(GET GAME_STACK ${rank} folder)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/src/${folder})
    continue()
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/${folder}/*.h ${SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
    include_lines(${file} lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "<([^>]*)>")
        set(header ${CMAKE_MATCH_1})
        if(header MATCHES "^[a-z_0-9]+$")
          continue()
        endif()
        if(header STREQUAL "nlohmann/json.hpp" AND file MATCHES "\\.cpp$")
          continue()
        endif()
        # The forward declarations keep the parser out of a header's includers.
        if(header STREQUAL "nlohmann/json_fwd.hpp")
          continue()
        endif()
        string(APPEND problems "  ${rel}: ${line} (game code includes no library headers)\n")
      elseif(line MATCHES "\"([a-z_]+)/")
        set(target ${CMAKE_MATCH_1})
        if(target STREQUAL "engine")
          continue()
        endif()
        list(FIND GAME_STACK ${target} target_rank)
        if(target_rank EQUAL -1)
          string(APPEND problems "  ${rel}: ${line} (not a game folder beneath ${folder})\n")
        elseif(target_rank GREATER rank)
          string(APPEND problems "  ${rel}: ${line} (${target} lies above ${folder}: reach it through the vocabulary)\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that break the layering:\n${problems}")
endif()
list(JOIN GAME_STACK ", " stack_text)
message(STATUS "Layering holds: the engine, then ${stack_text}")
