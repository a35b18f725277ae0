# mold links the large sanitized Qt test programs much faster than GNU ld, and in less memory;
# used whenever it is installed (scripts/deps.txt), QOR_MOLD=OFF to keep the compiler's default
# linker.
option(QOR_MOLD "Link with mold when it is installed" ON)
if(QOR_MOLD)
  find_program(QOR_MOLD_PROGRAM mold)
  if(QOR_MOLD_PROGRAM)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=mold QOR_LINKER_TAKES_MOLD)
    if(QOR_LINKER_TAKES_MOLD)
      add_link_options(-fuse-ld=mold)
    endif()
  endif()
endif()

# The sanitizer builds carry debug information for the sanitizers' stack traces, which name
# functions, files and lines: line tables are all they read, and the full information (types and
# variables, for a debugger) cost an eighth of the sanitizer build's compile time. Kept in a .dwo
# file beside each object, it never passes through the linker, which then has far fewer bytes to
# read and write (llvm-symbolizer, which the sanitizers use, reads it there). For a debugger, a
# tree of its own: cmake -DQOR_SANITIZE=ON -DQOR_FULL_DEBUG_INFO=ON, which also leaves the code
# unoptimised.
option(QOR_FULL_DEBUG_INFO "Full debug information and no optimisation in the sanitizer builds" OFF)
if((QOR_SANITIZE OR QOR_SANITIZE_THREAD) AND CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
  if(NOT QOR_FULL_DEBUG_INFO)
    add_compile_options(-g1)
  endif()
  add_compile_options(-gsplit-dwarf)
  # With split debug information GCC also writes name tables for the debugger into every object;
  # mold folds them into one index, a fifth of each test program's size, which the debugger reads
  # in place of them.
  if(QOR_LINKER_TAKES_MOLD)
    check_linker_flag(CXX "-fuse-ld=mold;-Wl,--gdb-index" QOR_MOLD_TAKES_GDB_INDEX)
    if(QOR_MOLD_TAKES_GDB_INDEX)
      add_link_options(-Wl,--gdb-index)
    endif()
  endif()
endif()

# The sanitized Debug build at -Og: it compiles as fast as without optimisation, and keeps values
# in registers instead of loading and checking each one from the stack, so its test programs are
# half the size, a test process starts in half the time and the suite runs in half the time.
# The checks stay: UndefinedBehaviorSanitizer places its checks before the optimiser runs, and
# AddressSanitizer checks every memory access the optimised code still makes. Asserts stay on.
if(QOR_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT QOR_FULL_DEBUG_INFO)
  add_compile_options(-Og)
endif()

# With clang the test files of the sanitizer builds go unoptimised (tests/CMakeLists.txt): clang
# compiles one in half the time at -O0, where GCC takes as long as at -Og. The libraries and the
# shared test code (tests/support), where the tests spend their time, stay at -Og; the tests run
# about a tenth slower all the same, as the linker keeps the test objects' unoptimised copies of
# the inline code they share with the libraries (json, the standard containers).
if(((QOR_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug") OR QOR_SANITIZE_THREAD) AND NOT QOR_FULL_DEBUG_INFO
   AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(QOR_UNOPTIMISED_TESTS ON)
else()
  set(QOR_UNOPTIMISED_TESTS OFF)
endif()
