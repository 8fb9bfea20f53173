# Drawing untrusted slides: whatever the shapes, formats, geometry, text and pictures of a file
# say, drawing its pages must end, never crash, hang or allocate without bound.
movelle_add_fuzz_target(slide_draw_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/slide_draw_fuzz.cpp
  LIBS movelle_pptfile
  START_INPUTS ../shared/corpus/ppt/42474-1.ppt
        ../shared/corpus/ppt/bullets.ppt
        ../shared/corpus/ppt/backgrounds.ppt
        ../shared/corpus/ppt/text_shapes.ppt
  SECONDS 5)
