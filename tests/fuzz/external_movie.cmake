# Importing a SWF file into a movie, over mutations of small movies.
movelle_add_fuzz_target(external_movie_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/external_movie_fuzz.cpp
  LIBS movelle_swf_movie
  START_INPUTS tests/data/swf tests/data/swf_import
  SECONDS 20)
