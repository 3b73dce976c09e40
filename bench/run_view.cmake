tb_bench(NAME bench_run_view SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/run_view_bench.cpp DEPS autopilot test_support engine_window)
