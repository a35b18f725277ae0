qor_bench(bench_procedures SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/procedures_bench.cpp LIBS qor3_procedures)
