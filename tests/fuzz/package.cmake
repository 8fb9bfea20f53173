movelle_add_fuzz_target(project_file_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/project_file_fuzz.cpp
  LIBS movelle_package
  START_INPUTS tests/data/projects
  SECONDS 20)
