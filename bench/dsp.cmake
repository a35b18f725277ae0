# The virtual room is compiled in directly, so the benchmark needs only the signal core.
qor_bench(bench_dsp SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dsp_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/support/virtual_room.cpp LIBS qor3_dsp)
target_include_directories(bench_dsp PRIVATE ${CMAKE_SOURCE_DIR}/tests)
if(FFTW3_FOUND)
  target_link_libraries(bench_dsp PRIVATE PkgConfig::FFTW3)
  target_compile_definitions(bench_dsp PRIVATE QOR_BENCH_WITH_FFTW=1)
endif()
