qor_bench(bench_optimizer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/optimizer_bench.cpp LIBS qor3_calc qor3_test_rooms)
