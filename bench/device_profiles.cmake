qor_bench(bench_device_profiles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/device_profiles_bench.cpp LIBS qor3_device)
