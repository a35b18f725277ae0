# The procedures are linked for the quick measurement's rating.
qor_bench(bench_measurement SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/measurement_bench.cpp
          LIBS qor3_procedures qor3_test_fakes)
