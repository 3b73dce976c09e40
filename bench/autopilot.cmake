tb_bench(NAME bench_autopilot SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/autopilot_bench.cpp DEPS autopilot test_support)
