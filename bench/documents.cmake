qor_bench(bench_documents SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/documents_bench.cpp
          LIBS qor3_profiles qor3_files qor3_test_profiles)
