# The slide and shape model reads untrusted drawings: any bytes must give a model or a
# ReadError, never a crash, hang or runaway allocation.
movelle_add_fuzz_target(shape_model_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shape_model_fuzz.cpp
  LIBS movelle_pptfile
  START_INPUTS ../shared/corpus/ppt/basic_test_ppt_file.ppt
        ../shared/corpus/ppt/54541_cropped_bitmap.ppt
        ../shared/corpus/ppt/headers_footers.ppt
  SECONDS 20)
