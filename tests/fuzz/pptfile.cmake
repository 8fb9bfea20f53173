# The presentation file reader takes untrusted files: loading arbitrary bytes must end in a
# model or a ReadError, never a crash, hang or runaway allocation.
movelle_add_fuzz_target(presentation_load_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/presentation_load_fuzz.cpp
  LIBS movelle_pptfile
  START_INPUTS ../shared/corpus/ppt/basic_test_ppt_file.ppt
        ../shared/corpus/ppt/incorrect_slide_order.ppt
        ../shared/corpus/ppt/with_textbox.ppt
        ../shared/corpus/ppt/bug46441.ppt
  SECONDS 20)

# The compound file layer alone, so that mutations reach its tables rather than the records.
movelle_add_fuzz_target(compound_file_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/compound_file_fuzz.cpp
  LIBS movelle_pptfile
  START_INPUTS ../shared/corpus/ppt/basic_test_ppt_file.ppt
        ../shared/corpus/ppt/Single_Coloured_Page.ppt
  SECONDS 15)
