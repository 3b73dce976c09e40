tb_bench(NAME bench_storage SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/storage_bench.cpp DEPS engine_storage)
