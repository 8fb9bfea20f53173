// Background music: WAV files become MP3 of the same length; anything else is copied unchanged;
// files that are not sound give an error naming them.
#include "test_files.h"
#include "package/audio_to_mp3.h"
#include "package/background_music.h"
#include "package/mail_sender.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace movelle::package;
using movelle::test::readFile;
using movelle::test::writeFile;

// ffprobe's facts about the first audio stream: codec_name, sample_rate, channels, duration.
std::map<std::string, std::string> probe(const fs::path& file) {
  std::map<std::string, std::string> facts;
  // The path goes inside single quotes so that spaces in the temporary folder's path reach ffprobe
  // as one argument, and `default=nw=1` prints bare key=value lines with no section wrappers.
  const std::string command = "ffprobe -v error -select_streams a:0 -show_entries "
                              "stream=codec_name,sample_rate,channels:format=format_name,duration -of default=nw=1 '" +
                              file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  // When the pipe cannot be opened, the empty map makes every later expectation compare against an
  // empty string and fail, instead of crashing.
  if (!pipe) return facts;
  char line[512];
  while (fgets(line, sizeof line, pipe)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // The line is split at the first '=' only, so a value keeps any later '='. Lines without '='
    // are ignored, and stream and format keys share one map.
    if (const auto eq = text.find('='); eq != std::string::npos) facts[text.substr(0, eq)] = text.substr(eq + 1);
  }
  pclose(pipe);
  return facts;
}

TEST(AudioToMp3, ToneBecomesMp3OfAboutTheSameLength) {
  // Encoding needs libmp3lame, so without it the whole test is skipped rather than failed.
  if (!mp3EncoderAvailable()) GTEST_SKIP() << "this FFmpeg has no libmp3lame encoder";
  struct Case {
    std::vector<std::string> soxFormat;
    double seconds;
    std::string sampleRate, channels;
  };
  // The last two columns are what the MP3 should report. They match the sox format except in the
  // last case, where 96000 Hz and four channels must come out as 44100 Hz stereo.
  const Case cases[] = {
      {{"-r", "22050", "-c", "1", "-b", "16"}, 1.5, "22050", "1"},
      {{"-r", "44100", "-c", "2", "-b", "16"}, 2.0, "44100", "2"},
      {{"-r", "11025", "-c", "1", "-b", "8"}, 0.7, "11025", "1"},
      // A rate MP3 cannot hold, and more than two channels.
      {{"-r", "96000", "-c", "4", "-b", "24"}, 1.0, "44100", "2"},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder, which is removed when the iteration ends, so no output
    // carries over between cases.
    QTemporaryDir temp;
    const fs::path wav = fs::path(temp.path().toStdString()) / "tone.wav";
    const fs::path mp3 = wav.parent_path() / "sound.mp3";
    std::vector<std::string> sox = {"sox", "-n"};
    sox.insert(sox.end(), c.soxFormat.begin(), c.soxFormat.end());
    // `sox -n … synth <seconds> sine 440` writes a 440 Hz tone of exactly `c.seconds` into the WAV
    // in the case's format.
    sox.insert(sox.end(), {wav.string(), "synth", std::to_string(c.seconds), "sine", "440"});
    ASSERT_EQ(runCommand(sox), 0) << "sox could not make the tone";
    convertToMp3(wav, mp3);
    auto facts = probe(mp3);
    EXPECT_EQ(facts["format_name"], "mp3");
    EXPECT_EQ(facts["codec_name"], "mp3");
    EXPECT_EQ(facts["sample_rate"], c.sampleRate);
    EXPECT_EQ(facts["channels"], c.channels);
    // MP3 adds the encoder's delay and pads the last frame: less than two frames of 1152 samples.
    const double tolerance = 2 * 1152.0 / std::stod(c.sampleRate) + 0.01;
    // An absent duration becomes "0", so std::stod does not throw and the failure shows a number
    // together with the WAV's path.
    EXPECT_NEAR(std::stod(facts["duration"].empty() ? "0" : facts["duration"]), c.seconds, tolerance) << wav;
  }
}

TEST(AudioToMp3, FilesThatAreNotSoundGiveAnErrorNamingThem) {
  QTemporaryDir temp;
  const fs::path root = temp.path().toStdString();
  // The file has a RIFF/WAVE signature but a nonsense format chunk, so only real decoding can
  // reject it.
  std::ofstream(root / "junk.wav", std::ios::binary) << "RIFF\x10\0\0\0WAVEfmt nonsense";
  std::ofstream(root / "empty.wav", std::ios::binary);
  std::ofstream(root / "text.wav", std::ios::binary) << std::string(5000, 'x');
  // "missing.wav" is never created, so that case checks that a file which does not exist also
  // gives a named error.
  for (const char* name : {"junk.wav", "empty.wav", "text.wav", "missing.wav"}) {
    try {
      convertToMp3(root / name, root / "out.mp3");
      // Reached only when no exception was thrown.
      ADD_FAILURE() << name;
    } catch (const AudioConversionError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
    // The same out.mp3 path is reused for every name, so a leftover from one case would also fail
    // the next.
    EXPECT_FALSE(fs::exists(root / "out.mp3")) << "a partial MP3 stays behind for " << name;
  }
}

TEST(BackgroundMusic, WavIsConvertedOtherFilesAreCopiedMissingIsNone) {
  QTemporaryDir temp;
  const fs::path root = temp.path().toStdString();
  // The content is not a real MP3, so reading back the same bytes shows the file was copied and
  // not re-encoded.
  std::ofstream(root / "music.mp3", std::ios::binary) << "ID3 not really an mp3";
  // The upper-case ".WAV" extension is what decides the conversion checked below.
  ASSERT_EQ(runCommand({"sox", "-n", "-r", "22050", "-c", "1", "-b", "16", (root / "music.WAV").string(), "synth",
                        "0.5", "sine", "330"}),
            0);

  EXPECT_FALSE(BackgroundMusic("").present());
  EXPECT_FALSE(BackgroundMusic((root / "none.mp3").string()).present());
  // An existing folder counts as absent, just like an empty path or a missing file.
  EXPECT_FALSE(BackgroundMusic(root.string()).present()) << "a folder is no music";

  BackgroundMusic copied((root / "music.mp3").string());
  ASSERT_TRUE(copied.present());
  copied.installAs(root / "a.mp3");
  EXPECT_EQ(readFile(root / "a.mp3"), "ID3 not really an mp3");

  // The skip comes after the copy checks so that copying is still tested without an encoder.
  if (!mp3EncoderAvailable()) GTEST_SKIP() << "this FFmpeg has no libmp3lame encoder";
  BackgroundMusic converted((root / "music.WAV").string());
  ASSERT_TRUE(converted.present());
  converted.installAs(root / "b.mp3");
  EXPECT_EQ(probe(root / "b.mp3")["codec_name"], "mp3");
}

} // namespace
