if(TARGET engine_assets)
  tb_bench(NAME bench_assets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/assets_bench.cpp DEPS engine_assets)
endif()
