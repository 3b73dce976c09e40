tb_bench(NAME bench_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp DEPS engine_ui engine_window)
