# The SWF reader, as swf-info uses it, over mutations of small plain and compressed movies.
movelle_add_fuzz_target(swf_reader_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/swf_reader_fuzz.cpp
  LIBS movelle_swf_format
  START_INPUTS tests/data/swf
  SECONDS 20)
