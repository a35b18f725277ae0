qor_bench(bench_document_calculations SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/document_calculations_bench.cpp
          LIBS qor3_profiles qor3_files qor3_test_profiles qor3_test_rooms)
