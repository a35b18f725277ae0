qor_bench(bench_calc_pipeline SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/calc_pipeline_bench.cpp
          LIBS qor3_calc qor3_test_rooms)
