qor_bench(bench_file_management SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/file_management_bench.cpp LIBS qor3_files)
