qor_bench(bench_optimizer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/optimizer_bench.cpp LIBS qor3_calc)
target_include_directories(bench_optimizer PRIVATE ${CMAKE_SOURCE_DIR}/tests)
