qor_bench(bench_usb_hid SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/usb_hid_bench.cpp LIBS qor3_pals)
