tb_bench(NAME bench_physics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics_bench.cpp DEPS engine_physics)
