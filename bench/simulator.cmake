qor_bench(bench_simulator SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/simulator_bench.cpp LIBS qor3_simulator)
