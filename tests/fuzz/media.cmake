# Media readers: BMP, JPEG, wave and MP3 files from outside.
movelle_add_fuzz_target(bmp_reader_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bmp_reader_fuzz.cpp LIBS movelle_swf_media
  START_INPUTS tests/data/media/bits1.bmp tests/data/media/bits4.bmp tests/data/media/bits4-rle.bmp
        tests/data/media/bits8.bmp tests/data/media/bits8-rle.bmp tests/data/media/bits16-565.bmp
        tests/data/media/bits24.bmp tests/data/media/bits32-alpha.bmp
  SECONDS 20)
movelle_add_fuzz_target(jpeg_reader_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/jpeg_reader_fuzz.cpp LIBS movelle_swf_media
  START_INPUTS tests/data/media/baseline.jpg tests/data/media/progressive.jpg
  SECONDS 20)
movelle_add_fuzz_target(wav_reader_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/wav_reader_fuzz.cpp LIBS movelle_swf_media
  START_INPUTS tests/data/media/pcm8-mono.wav tests/data/media/pcm16-stereo.wav tests/data/media/adpcm.wav
        tests/data/media/mp3-in-wave.wav
  SECONDS 20)
movelle_add_fuzz_target(mp3_reader_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mp3_reader_fuzz.cpp LIBS movelle_swf_media
  START_INPUTS tests/data/media/mpeg25-8k.mp3 tests/data/media/vbr-22k-mono.mp3 tests/data/media/tagged-16k.mp3
  SECONDS 20)
