# The hyperlinks of the document properties come from untrusted files: decoding any bytes must
# give entries read only from within them.
movelle_add_fuzz_target(hlinks_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hlinks_fuzz.cpp
  LIBS movelle_pptfile
  START_INPUTS tests/fuzz/hlinks_inputs/two_links.bin
  SECONDS 5)
