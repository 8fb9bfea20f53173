# Stored pictures and GIF frames come from untrusted files: reading a blip into a picture file
# and decoding it must end in bytes, an image or a clear error, never a crash, hang or runaway
# allocation.
movelle_add_fuzz_target(blip_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/blip_fuzz.cpp
  LIBS movelle_pptfile
  START_INPUTS ../shared/corpus/ppt/ppt_with_png.ppt
        ../shared/corpus/ppt/54541_cropped_bitmap.ppt
        ../shared/corpus/ppt/sound.ppt
        ../shared/corpus/ppt/WithLinks.ppt
  SECONDS 20)
movelle_add_fuzz_target(picture_decode_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/picture_decode_fuzz.cpp
  LIBS movelle_platform
  START_INPUTS tests/data/pictures/frames.gif tests/data/pictures/cmyk_adobe.jpg tests/data/media/baseline.jpg
        tests/data/media/bits8-rle.bmp
  SECONDS 20)
