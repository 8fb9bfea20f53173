# Metafile players: EMF and WMF pictures from outside, played onto null and recording canvases.
movelle_add_fuzz_target(emf_player_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/emf_player_fuzz.cpp LIBS movelle_swf_metafile
  START_INPUTS tests/data/metafile/chart_text_clip.emf tests/data/metafile/chart_pattern_brush.emf
        tests/data/metafile/table_bitblt_region.emf
  SECONDS 20)
movelle_add_fuzz_target(wmf_player_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/wmf_player_fuzz.cpp LIBS movelle_swf_metafile
  START_INPUTS tests/data/metafile/equation_symbol_font.wmf tests/data/metafile/chart_dib_pattern.wmf
        tests/data/metafile/logo_stretchdib.wmf
  SECONDS 20)
