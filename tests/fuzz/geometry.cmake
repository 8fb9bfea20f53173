# Shape geometry from untrusted properties: any vertices, segments, formulas, text rectangles,
# handles and adjust values must give an outline, never a crash, hang or runaway allocation.
movelle_add_fuzz_target(geometry_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/geometry_fuzz.cpp
  LIBS movelle_pptfile
  START_INPUTS tests/fuzz/geometry_inputs
  SECONDS 20)
