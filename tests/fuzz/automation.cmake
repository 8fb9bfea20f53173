# The automation interface reads records the shape model does not keep (actions, headers and
# footers, hyperlink fields, stored shape atoms) from untrusted files: any bytes must give
# answers or AutomationError, never a crash, hang or runaway allocation.
movelle_add_fuzz_target(automation_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/automation_fuzz.cpp
  LIBS movelle_automation
  START_INPUTS ../shared/corpus/ppt/WithLinks.ppt
        ../shared/corpus/ppt/headers_footers.ppt
        ../shared/corpus/ppt/sound.ppt
  SECONDS 20)
