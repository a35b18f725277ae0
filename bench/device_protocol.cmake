qor_bench(bench_device_protocol SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/device_protocol_bench.cpp LIBS qor3_device)
