# The synthetic capture and the virtual room are compiled in directly, so the benchmark needs only
# the recorders and the procedures (for the quick measurement's rating).
qor_bench(bench_measurement SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/measurement_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/support/virtual_room.cpp ${CMAKE_SOURCE_DIR}/tests/support/synthetic_capture.cpp
          LIBS qor3_procedures)
target_include_directories(bench_measurement PRIVATE ${CMAKE_SOURCE_DIR}/tests)
