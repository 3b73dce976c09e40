tb_bench(NAME bench_store SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/store_bench.cpp DEPS autopilot test_support engine_window)
