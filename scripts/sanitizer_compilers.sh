# Sourced by scripts/test.sh and scripts/tsan.sh: sets `compilers` to the CMake arguments that
# choose the sanitizer builds' compiler. clang-16 (scripts/deps.txt) builds those trees in two
# thirds of GCC's time: it compiles the test files unoptimised in half the time
# (cmake/QorToolchain.cmake) and reads precompiled headers lazily, so that the core and its tests
# gain by them too (cmake/QorPrecompiledHeaders.cmake). clang 14 cannot compile the core, so
# without clang-16 GCC builds them.
compilers=()
if command -v clang++-16 >/dev/null 2>&1; then
  compilers=(-DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16)
fi
