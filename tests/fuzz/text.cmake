# The text model reads untrusted text records: any bytes must give paragraphs and runs, or a
# ReadError or a noted problem, never a crash, hang or runaway allocation.
movelle_add_fuzz_target(text_model_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_model_fuzz.cpp
  LIBS movelle_pptfile
  START_INPUTS ../shared/corpus/ppt/numbers.ppt
        ../shared/corpus/ppt/WithLinks.ppt
        ../shared/corpus/ppt/text-margins.ppt
  SECONDS 20)

movelle_add_fuzz_target(text_records_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_records_fuzz.cpp
  LIBS movelle_pptfile
  START_INPUTS ../shared/corpus/ppt/with_textbox.ppt
  SECONDS 15)
