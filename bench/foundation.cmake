qor_bench(bench_foundation SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/foundation_bench.cpp LIBS qor3_foundation)
