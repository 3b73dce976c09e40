tb_bench(NAME bench_run SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/run_bench.cpp DEPS run test_support)
