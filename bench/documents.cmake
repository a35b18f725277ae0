# The test-support document family is compiled in directly, so the benchmark builds without the
# tests.
qor_bench(bench_documents SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/documents_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/support/document_family.cpp ${CMAKE_SOURCE_DIR}/tests/support/test_families.cpp
          LIBS qor3_profiles qor3_files)
target_include_directories(bench_documents PRIVATE ${CMAKE_SOURCE_DIR}/tests)
