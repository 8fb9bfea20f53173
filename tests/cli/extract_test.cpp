// movelle extract: every corpus presentation is extracted without a crash or hang, every picture
// written decodes (JPEG, PNG, GIF and BMP by Qt's decoders, EMF and WMF by the metafile player)
// and every sound written is accepted by ffprobe; names stay inside the folder and symbolic
// links are not written through; pictures and sounds sharing a folder never overwrite each other.
#include "built_presentations.h"
#include "platform/picture_decoder.h"
#include "pptfile/blip.h"
#include "run_cli.h"
#include "tests/swf/media/media_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace movelle::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kCorpus = "../shared/corpus/ppt";

std::vector<std::string> corpusFiles() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kCorpus, error))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Played metafiles draw text, and fonts need a GUI application; the offscreen one is enough.
void ensureGuiApplication() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "cli_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

// Why the written picture does not decode; empty when it does.
std::string decodeProblem(const fs::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".emf" || extension == ".wmf") {
    ensureGuiApplication();
    // Played smaller than the program would, to keep the test quick; every record still plays.
    platform::PictureLimits limits;
    limits.maxPixels = 1 << 20;
    try {
      platform::decodePicture(extension == ".emf" ? pptfile::kPictureEmf : pptfile::kPictureWmf, u"", readBytes(file),
                              limits);
      return {};
    } catch (const std::exception& error) {
      return error.what();
    }
  }
  QImageReader reader(QString::fromStdString(file.string()));
  const QImage image = reader.read();
  return image.isNull() ? reader.errorString().toStdString() : std::string();
}

// Pictures stored damaged in the file itself (an independent reading of the compound file gives
// the same bytes): written as stored, refused by the decoder.
const std::set<std::string> kDamagedInTheFile = {
    "bug60345_paperfigures.ppt/Picture2.png", // three IDAT chunks fail their CRC
};

std::string ffprobeProblem(const fs::path& file) {
  QProcess probe;
  probe.start("ffprobe", {"-v", "error", QString::fromStdString(file.string())});
  if (!probe.waitForFinished(60000)) return "ffprobe did not finish";
  if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
    return "ffprobe refused it: " + probe.readAllStandardError().toStdString();
  return {};
}

class ExtractCorpusFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ExtractCorpusFile, WritesPicturesThatDecodeAndSoundsThatProbe) {
  const std::string name = GetParam();
  const ScratchFolder folder;
  const CliResult result =
      runCli({"extract", (kCorpus / name).string(), "--pictures", folder.file("p"), "--sounds", folder.file("s")});
  ASSERT_NE(result.err, "timed out");
  ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 1) << "crashed: " << result.err;
  if (result.exitCode == 1) {
    EXPECT_THAT(result.err, HasSubstr(name)) << "a failure names the file";
    return;
  }
  size_t written = 0;
  for (const char* sub : {"p", "s"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder.file(sub), error)) {
      ++written;
      const std::string problem = std::string(sub) == "p" ? decodeProblem(entry.path()) : ffprobeProblem(entry.path());
      if (kDamagedInTheFile.count(name + "/" + entry.path().filename().string()))
        EXPECT_NE(problem, "") << entry.path().filename() << " is listed as damaged but decodes";
      else
        EXPECT_EQ(problem, "") << entry.path().filename();
      EXPECT_THAT(result.out, HasSubstr(entry.path().string())) << "what was written is printed";
    }
  }
  size_t wroteLines = 0;
  for (size_t at = result.out.find(": wrote "); at != std::string::npos; at = result.out.find(": wrote ", at + 1))
    ++wroteLines;
  EXPECT_EQ(wroteLines, written);
}

INSTANTIATE_TEST_SUITE_P(Corpus, ExtractCorpusFile, ::testing::ValuesIn(corpusFiles()), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

TEST(Extract, ListsWithoutWritingAndNamesSoundsByTheirStoredName) {
  const CliResult png = runCli({"extract", (kCorpus / "ppt_with_png.ppt").string()});
  ASSERT_EQ(png.exitCode, 0) << png.err;
  EXPECT_THAT(png.out, HasSubstr("Picture 1: not written: the picture store entry is empty"));
  EXPECT_THAT(png.out, HasSubstr("Picture 2: Picture2.png (")) << "named by its place in the store";

  const ScratchFolder folder;
  const CliResult sound = runCli({"extract", (kCorpus / "sound.ppt").string(), "--sounds", folder.file("s")});
  ASSERT_EQ(sound.exitCode, 0) << sound.err;
  EXPECT_THAT(sound.out, HasSubstr("Sound 1: wrote " + folder.file("s/ringin.wav")));
  EXPECT_THAT(sound.out, ::testing::Not(HasSubstr("Picture"))) << "only sounds were asked for";
}

TEST(Extract, RefusesToWriteThroughASymbolicLink) {
  const ScratchFolder folder;
  const fs::path victim = folder.file("victim.txt");
  std::ofstream(victim) << "keep";
  fs::create_directories(folder.file("p"));
  fs::create_symlink(victim, folder.file("p/Picture2.png"));
  const CliResult result = runCli({"extract", (kCorpus / "ppt_with_png.ppt").string(), "--pictures", folder.file("p")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("symbolic link"));
  EXPECT_EQ(readBytes(victim), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
}

// A sound stored as "Picture1" with a .png extension, extracted into the pictures' folder.
TEST(Extract, PicturesAndSoundsInOneFolderNeverOverwriteEachOther) {
  using namespace pptfile::test;
  const ScratchFolder folder;
  const Bytes sound = {'R', 'I', 'F', 'F', 1, 2, 3};
  const std::string file = writePresentation(folder.file("in/x.ppt"), {master(kMasterId)}, {slide(256, {})},
                                             pictureAndSound(u"Picture1", u".png", sound));
  const CliResult result =
      runCli({"extract", file, "--pictures", folder.file("out"), "--sounds", folder.file("out/../out")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("Picture 1: wrote " + folder.file("out/Picture1.png")));
  EXPECT_THAT(result.out, HasSubstr("Sound 1: wrote " + folder.file("out/../out/Picture1-2.png")));
  EXPECT_EQ(readBytes(folder.file("out/Picture1.png")).size(), 9u) << "the picture is still there";
  EXPECT_EQ(readBytes(folder.file("out/Picture1-2.png")), sound);
}

TEST(Extract, ErrorsNameTheFileOrTheUsage) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* words;
  } cases[] = {
      {{"extract"}, 2, "give one presentation file"},
      {{"extract", "missing.ppt"}, 1, "missing.ppt: cannot open the file"},
      {{"extract", (kCorpus / "Password_Protected-hello.ppt").string()}, 1, "encrypted"},
      {{"extract", (kCorpus / "pp40only.ppt").string()}, 1, "PowerPoint 95 or older"},
  };
  for (const auto& c : cases) {
    const CliResult result = runCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.words));
  }
}

} // namespace
} // namespace movelle::test
