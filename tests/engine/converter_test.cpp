// Whole presentations converted: the movies, previews and masters written, the slide index, the
// temporary files gone after every slide (also when a slide fails or the run is cancelled), and
// files that cannot be opened reported with their reason.
#include "engine_test_support.h"
#include "engine/engine_log.h"

#include "swf/format/swf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace movelle::engine::test {
namespace {

// A name counts as left behind if it contains "tmp", ends in upper-case ".JPG" or contains
// "meAudio". The test is case-sensitive, so a ".jpg" file does not match.
bool isTemporary(const std::string& name) {
  return name.find("tmp") != std::string::npos || name.ends_with(".JPG") || name.find("meAudio") != std::string::npos;
}

// The walk is recursive through filesBelow, and each leftover file fails once, with its relative
// path.
void expectNoTemporaries(const std::filesystem::path& folder) {
  for (const std::string& name : filesBelow(folder)) EXPECT_FALSE(isTemporary(name)) << name << " was left behind";
}

// The conversions' private folders in a temporary folder (other programs may keep theirs there).
int scratchFolders(const std::filesystem::path& tmp) {
  // Only the top level of `tmp` is listed, and any entry whose name starts with the prefix counts,
  // whether it is a file or a folder.
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(tmp))
    if (entry.path().filename().string().starts_with("movelle-")) ++count;
  return count;
}

// The header keeps the frame rate in 8.8 fixed point, so 12 fps is expected as 12 << 8 = 3072. An
// ASSERT failing in this helper returns only from the helper, and the calling test goes on.
void expectReadableMovie(const std::filesystem::path& path, int frameRate) {
  swf::TSWFStreamReader reader;
  ASSERT_NO_THROW(reader.LoadFromFile(path)) << path;
  ASSERT_NO_THROW(reader.ReadBody()) << path;
  EXPECT_TRUE(reader.Header().Compressed) << path;
  EXPECT_GE(reader.Header().Version, 7) << path;
  // Previews are checked with a frame rate of 1, so they are expected as 1 << 8 = 256.
  EXPECT_EQ(reader.Header().FrameRate, frameRate << 8) << path;
  EXPECT_GE(reader.Header().FrameCount, 1) << path;
}

struct ModeCase {
  bool advanced;
  int frameRate;
};

// The test below runs once for each ModeCase listed in INSTANTIATE_TEST_SUITE_P.
class ConvertCorpus : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ConvertCorpus, EverySlideBecomesAReadableMovieListedInTheIndex) {
  const ModeCase mode = GetParam();
  ScratchFolder out(std::string("corpus-") + (mode.advanced ? "advanced" : "normal"));
  auto converter = makeConverter(mode.advanced, mode.frameRate);
  ASSERT_TRUE(converter->SetOutputFolder(out.path() / "slide_master" / "data"));
  ASSERT_EQ(converter->Convert(std::string(kCorpus) + "slide_master.ppt"), 0) << converter->LastError();

  // The index sits one level above the data folder that was passed to SetOutputFolder.
  const auto index = readSlideIndex(out.path() / "slide_master" / "swfs.xml");
  EXPECT_EQ(index.width, 720);
  EXPECT_EQ(index.height, 540);
  ASSERT_EQ(index.slides.size(), 3u);
  const auto data = out.path() / "slide_master" / "data";
  for (size_t i = 0; i < index.slides.size(); ++i) {
    const IndexSlide& slide = index.slides[i];
    EXPECT_EQ(slide.id, int(i) + 1);
    EXPECT_EQ(slide.fileName, "Slide" + std::to_string(i + 1) + ".swf");
    EXPECT_FALSE(slide.title.empty());
    expectReadableMovie(data / slide.fileName, mode.frameRate);
    expectReadableMovie(data / ("Tb" + std::to_string(i + 1) + ".swf"), 1);
    if (!mode.advanced) {
      EXPECT_EQ(slide.master, "") << "normal mode has no master movies";
    } else if (!slide.master.empty()) {
      expectReadableMovie(data / slide.master, mode.frameRate);
    }
  }
  // In normal mode, no file anywhere below the data folder may have "Master" in its name.
  if (!mode.advanced) {
    for (const std::string& name : filesBelow(data)) EXPECT_EQ(name.find("Master"), std::string::npos) << name;
  }
  expectNoTemporaries(out.path());
}

// Advanced mode runs at the default 12 fps and normal mode at 24, so the frame-rate check also
// covers a value other than the default.
INSTANTIATE_TEST_SUITE_P(Modes, ConvertCorpus, ::testing::Values(ModeCase{true, 12}, ModeCase{false, 24}),
                         [](const auto& info) { return info.param.advanced ? "Advanced" : "Normal24fps"; });

// empty.ppt has no slides, so the index still carries the slide size but has no Slides element at
// all, which leaves hasSlides false.
TEST(Converter, APresentationWithoutSlidesWritesOnlyTheSize) {
  ScratchFolder out("empty");
  auto converter = makeConverter(true);
  ASSERT_TRUE(converter->SetOutputFolder(out.path() / "empty" / "data"));
  ASSERT_EQ(converter->Convert(std::string(kCorpus) + "empty.ppt"), 0) << converter->LastError();
  const auto index = readSlideIndex(out.path() / "empty" / "swfs.xml");
  EXPECT_EQ(index.width, 720);
  EXPECT_EQ(index.height, 540);
  EXPECT_FALSE(index.hasSlides);
  EXPECT_TRUE(converter->Titles().empty());
}

// The listener keeps only notes whose source is "Automation". Exactly one note may mention "Arial"
// in quotes, although all three slides measure Arial text.
TEST(Converter, EachFontSubstitutedForMeasuringIsLoggedOnce) {
  ScratchFolder out("fonts_log");
  auto converter = makeConverter(true);
  std::vector<std::string> notes;
  TEngineLog log(out.path() / "log");
  log.SetListener([&](int, const std::string& source, const std::string& text) {
    if (source == "Automation") notes.push_back(text);
  });
  converter->SetLog(log);
  ASSERT_TRUE(converter->SetOutputFolder(out.path() / "slide_master" / "data"));
  ASSERT_EQ(converter->Convert(std::string(kCorpus) + "slide_master.ppt"), 0) << converter->LastError();
  // The slides' text is Arial, measured with its metric-compatible stand-in.
  EXPECT_EQ(std::count_if(notes.begin(), notes.end(),
                          [](const std::string& note) { return note.find("\"Arial\"") != std::string::npos; }),
            1)
      << ::testing::PrintToString(notes);
}

// The automation backend and the engine read one loaded file, so its pictures share one decoding
// budget; each picture left out is logged once, and the slides are still written.
TEST(Converter, PicturesPastTheBudgetAreLoggedOnceAndTheSlidesGoOn) {
  ScratchFolder out("budget_log");
  auto converter = makeConverter(true);
  // A budget of one byte and one pixel is exceeded by every picture, so each one is refused.
  converter->Settings().DecodeLimits = {.MaxBytes = 1, .MaxPixels = 1};
  std::vector<std::string> refusals;
  TEngineLog log(out.path() / "log");
  log.SetListener([&](int, const std::string&, const std::string& text) {
    if (text.find("decoding budget") != std::string::npos) refusals.push_back(text);
  });
  converter->SetLog(log);
  ASSERT_TRUE(converter->SetOutputFolder(out.path() / "gif" / "data"));
  // This file is read from the test data folder, not from kCorpus.
  ASSERT_EQ(converter->Convert("tests/data/presentations/animated_gif.ppt"), 0) << converter->LastError();
  EXPECT_EQ(readSlideIndex(out.path() / "gif" / "swfs.xml").slides.size(), 1u);
  ASSERT_FALSE(refusals.empty());
  // A sorted copy has duplicates next to each other, so std::unique returns end() only when every
  // refusal text differs.
  std::vector<std::string> distinct = refusals;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << ::testing::PrintToString(refusals);
}

// The caption callback sets the cancel flag as slide 3 starts. Slide 3 is still written, slide 4
// is not, and no index or master movie appears. Convert still returns 0.
TEST(Converter, CancelWhileSlide3IsBuiltKeepsThreeMoviesAndNoIndex) {
  ScratchFolder out("cancel");
  auto converter = makeConverter(true);
  const auto data = out.path() / "backgrounds" / "data";
  ASSERT_TRUE(converter->SetOutputFolder(data));
  TProgressCallbacks progress;
  // This is a reference to the converter's own flag, set from inside its progress callback while
  // the conversion runs.
  std::atomic<bool>& cancel = converter->CancelFlag();
  progress.SetLblCaption = [&](bool, const std::u16string& text) {
    // The flag is set only on an exact match of this caption.
    if (text == u"Processing Slide 3: BackGround...") cancel.store(true);
  };
  converter->SetProgress(progress);
  ASSERT_EQ(converter->Convert(std::string(kCorpus) + "backgrounds.ppt"), 0);
  EXPECT_TRUE(std::filesystem::exists(data / "Slide1.swf"));
  EXPECT_TRUE(std::filesystem::exists(data / "Slide2.swf"));
  EXPECT_TRUE(std::filesystem::exists(data / "Slide3.swf")) << "the slide being built is still written";
  EXPECT_FALSE(std::filesystem::exists(data / "Slide4.swf"));
  EXPECT_FALSE(std::filesystem::exists(out.path() / "backgrounds" / "swfs.xml"));
  for (const std::string& name : filesBelow(data)) EXPECT_EQ(name.find("Master"), std::string::npos) << name;
  expectNoTemporaries(out.path());
}

// The scratch files live in a private folder of the conversion in the system's temporary folder,
// which goes with them.
TEST(Converter, ASlideThatFailsLeavesNoTemporariesAndClosesThePresentation) {
  // TMPDIR is pointed at a folder inside the test output, so the conversion's private folders can
  // be counted. It is put back as it was afterwards, set or unset.
  ScratchFolder out("failure");
  const auto tmp = out.path() / "tmp";
  std::filesystem::create_directories(tmp);
  const char* oldTmp = std::getenv("TMPDIR");
  // The value is copied because the pointer from getenv may no longer be valid after setenv.
  const std::string savedTmp = oldTmp ? oldTmp : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  auto converter = makeConverter(true);
  const auto data = out.path() / "data";
  ASSERT_TRUE(converter->SetOutputFolder(data));
  TProgressCallbacks progress;
  bool scratchDuringSlide = false;
  progress.SetLblCaption = [&](bool, const std::u16string& text) {
    // Fails once the background picture of slide 2 was written.
    if (text.starts_with(u"Processing Slide 2: Item [1 / ")) {
      // Exactly one private folder must exist while slide 2 is in progress.
      scratchDuringSlide = scratchFolders(tmp) == 1;
      // Throwing from the progress callback makes slide 2 fail partway; EXPECT_THROW shows the
      // exception leaves Convert.
      throw std::runtime_error("the window went away");
    }
  };
  converter->Settings().SinglePresentation = false;
  converter->SetProgress(progress);
  EXPECT_THROW(converter->Convert(std::string(kCorpus) + "basic_test_ppt_file.ppt"), std::runtime_error);
  if (oldTmp)
    ::setenv("TMPDIR", savedTmp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  // Slide 1 was finished before the failure, so its movie stays.
  EXPECT_TRUE(std::filesystem::exists(data / "Slide1.swf"));
  EXPECT_TRUE(scratchDuringSlide) << "the slide's pictures pass through the private folder";
  expectNoTemporaries(out.path());
  EXPECT_EQ(scratchFolders(tmp), 0) << "the private folder goes with the conversion";
  // The converter is ready for the next presentation.
  converter->SetProgress({});
  EXPECT_EQ(converter->Convert(std::string(kCorpus) + "basic_test_ppt_file.ppt"), 0) << converter->LastError();
  EXPECT_TRUE(std::filesystem::exists(data / "Slide2.swf"));
}

// The second converter runs from start to end inside the first one's caption callback, and
// `started` makes sure it runs only once. Both convert the same file into different folders.
TEST(Converter, TwoConversionsIntoDifferentFoldersShareNoFile) {
  ScratchFolder out("two");
  auto first = makeConverter(true);
  auto second = makeConverter(true);
  ASSERT_TRUE(first->SetOutputFolder(out.path() / "a" / "data"));
  ASSERT_TRUE(second->SetOutputFolder(out.path() / "b" / "data"));
  // The second runs while the first is in the middle of its first slide.
  bool started = false;
  TProgressCallbacks progress;
  progress.SetLblCaption = [&](bool, const std::u16string& text) {
    if (!started && text == u"Processing Slide 1: BackGround...") {
      started = true;
      EXPECT_EQ(second->Convert(std::string(kCorpus) + "with_textbox.ppt"), 0) << second->LastError();
    }
  };
  first->SetProgress(progress);
  ASSERT_EQ(first->Convert(std::string(kCorpus) + "with_textbox.ppt"), 0) << first->LastError();
  EXPECT_TRUE(started);
  // Equal sorted listings, a total equal to their sum, and matching Slide1.swf sizes show both
  // runs wrote the same files and nothing else.
  const auto inA = filesBelow(out.path() / "a"), inB = filesBelow(out.path() / "b");
  EXPECT_EQ(inA, inB) << "both folders hold the same set of files";
  EXPECT_EQ(filesBelow(out.path()).size(), inA.size() + inB.size()) << "nothing was written beside them";
  EXPECT_EQ(std::filesystem::file_size(out.path() / "a" / "data" / "Slide1.swf"),
            std::filesystem::file_size(out.path() / "b" / "data" / "Slide1.swf"));
}

// Each path from TTemporaryFiles::In must start with the given folder, and rfind(prefix, 0) == 0
// checks exactly that. Only the background picture's name is checked to differ by generation.
TEST(Converter, TemporaryFilesLiveInTheScratchFolder) {
  for (const bool generation2000 : {false, true}) {
    const auto files = TTemporaryFiles::In("/tmp/movelle-a1b2c3", generation2000);
    for (const auto& path : files.All()) {
      EXPECT_EQ(path.string().rfind("/tmp/movelle-a1b2c3/", 0), 0u) << path;
    }
    EXPECT_EQ(files.BackgroundJpg.filename(), generation2000 ? "tmpBKJPG.JPG" : "tmpBk.JPG");
  }
}

// Three files that cannot be opened, including one that does not exist. Each must return -1 with a
// nonempty LastError, and no index may appear beside the data folder.
TEST(Converter, FilesThatCannotBeOpenedAreReportedWithTheirReason) {
  const std::string cases[] = {
      "Password_Protected-hello.ppt",
      "clusterfuzz-testcase-minimized-POIHSLFFuzzer-4838893004128256.ppt",
      "does-not-exist.ppt",
  };
  ScratchFolder out("unopenable");
  auto converter = makeConverter(true);
  ASSERT_TRUE(converter->SetOutputFolder(out.path() / "data"));
  for (const std::string& name : cases) {
    EXPECT_EQ(converter->Convert(std::string(kCorpus) + name), -1) << name;
    EXPECT_FALSE(converter->LastError().empty()) << name;
    EXPECT_FALSE(std::filesystem::exists(out.path() / "swfs.xml")) << name;
  }
}

// Both "PowerPoint.Application.9" and "9" give PowerPoint2000, as do empty and non-numeric text;
// 10, 11 and 12 give PowerPoint2003.
TEST(Converter, GenerationFollowsTheApplicationVersion) {
  const std::pair<const char*, TGeneration> cases[] = {
      {"PowerPoint.Application.9", TGeneration::PowerPoint2000},
      {"PowerPoint.Application.11", TGeneration::PowerPoint2003},
      {"PowerPoint.Application.12", TGeneration::PowerPoint2003},
      {"9", TGeneration::PowerPoint2000},
      {"10", TGeneration::PowerPoint2003},
      {"", TGeneration::PowerPoint2000},
      {"x", TGeneration::PowerPoint2000},
  };
  for (const auto& [version, expected] : cases) EXPECT_EQ(GenerationOfVersion(version), expected) << version;
}

} // namespace
} // namespace movelle::engine::test
