tb_bench(NAME bench_tween SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tween_bench.cpp DEPS engine_tween)
