tb_bench(NAME bench_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core_bench.cpp DEPS engine_core)
