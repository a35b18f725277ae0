qor_bench(bench_microphone SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/microphone_bench.cpp LIBS qor3_dsp qor3_pals)
