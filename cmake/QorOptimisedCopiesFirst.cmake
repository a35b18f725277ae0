# With clang the sanitizer builds compile the test files unoptimised (QorToolchain.cmake). An
# inline function that a test file and a library both use (the json parser's, a container's) is
# then kept once in the program, in the copy of the object the linker reads first: the test
# file's, which comes ahead of the libraries on the command line. The libraries' optimised code
# then calls that unoptimised copy too: a user-interface test over a calculated document ran two
# to three times slower for it (12.5 to 16.6 s against 5.5 s alone on one core).
#
# qor_link_optimised_copies_first() names each optimised static library a test program links once
# more, ahead of the program's own objects, so that the libraries' copies are read first. mold
# reads archives in any order, so the program is linked as before otherwise; GNU ld takes nothing
# from an archive before anything refers to it, so with it the names change nothing. Called once,
# at the end of the top folder, when every target is known.

# The static libraries built from our own sources that `target` links, directly or through
# another library, into `out`.
function(qor_linked_static_libraries target out)
  set(found "")
  set(queue ${target})
  set(seen ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS direct interface)
      # A static library's private dependencies reach its users as $<LINK_ONLY:name>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(NOT TARGET "${item}" OR item IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${item})
      get_target_property(imported ${item} IMPORTED)
      if(imported)
        continue()
      endif()
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      list(APPEND queue ${item})
      get_target_property(type ${item} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND found ${item})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Whether the static library `target` is compiled optimised: its last optimisation flag, of the
# folders' and its own, is not -O0 (the tests' folders give -O0; the shared test code in
# tests/support and the window driver, which shares the user interface's precompiled header, are
# optimised as the libraries are).
function(qor_is_optimised_library target out)
  get_target_property(options ${target} COMPILE_OPTIONS)
  set(level "")
  foreach(option IN LISTS options)
    if(option MATCHES "^(SHELL:)?(-O[^ ]*)$")
      set(level ${CMAKE_MATCH_2})
    endif()
  endforeach()
  if(level STREQUAL "-O0")
    set(${out} OFF PARENT_SCOPE)
  else()
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()

# Every executable target defined in `dir` or below it, into `out`.
function(qor_executables_below dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    qor_executables_below(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(qor_link_optimised_copies_first)
  if(NOT QOR_UNOPTIMISED_TESTS OR NOT QOR_BUILD_TESTS)
    return()
  endif()
  qor_executables_below(${CMAKE_SOURCE_DIR}/tests programs)
  foreach(program IN LISTS programs)
    qor_linked_static_libraries(${program} libraries)
    set(first "")
    foreach(library IN LISTS libraries)
      qor_is_optimised_library(${library} optimised)
      if(optimised)
        list(APPEND first "$<TARGET_FILE:${library}>")
      endif()
    endforeach()
    if(first)
      set_property(TARGET ${program} APPEND PROPERTY LINK_OPTIONS ${first})
    endif()
  endforeach()
endfunction()
