# The test-support helpers that build the document are compiled in directly, so the benchmark
# needs only the libraries the document and the room stand-in use.
qor_bench(bench_document_calculations SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/document_calculations_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/support/calculated_document.cpp ${CMAKE_SOURCE_DIR}/tests/support/test_families.cpp
          ${CMAKE_SOURCE_DIR}/tests/support/virtual_room.cpp ${CMAKE_SOURCE_DIR}/tests/support/pipeline_room.cpp
          LIBS qor3_profiles qor3_files)
target_include_directories(bench_document_calculations PRIVATE ${CMAKE_SOURCE_DIR}/tests)
