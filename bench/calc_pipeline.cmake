# The test-support room is compiled in directly, so the benchmark needs only the calculations.
qor_bench(bench_calc_pipeline SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/calc_pipeline_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/support/virtual_room.cpp ${CMAKE_SOURCE_DIR}/tests/support/pipeline_room.cpp
          LIBS qor3_calc)
target_include_directories(bench_calc_pipeline PRIVATE ${CMAKE_SOURCE_DIR}/tests)
