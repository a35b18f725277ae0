qor_bench(bench_pool SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pool_bench.cpp LIBS qor3_foundation)
