# Metafile bytes played through the Flash canvas into a movie that is written and read back.
movelle_add_fuzz_target(flash_canvas_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/flash_canvas_fuzz.cpp
  LIBS movelle_swf_flash_canvas
  START_INPUTS tests/data/metafile
  SECONDS 20)
