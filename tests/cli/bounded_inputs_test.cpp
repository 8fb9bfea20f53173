// Hostile inputs end in bounded memory and time with a message naming the file and what is
// wrong: FIFOs, devices and folders are refused before a byte is read, a huge file of another
// kind without reading it, and a picture bomb (one highly compressed picture named by many
// entries) draws in bounded memory. The inputs are made here, not stored.
#include "measured_run.h"
#include "run_cli.h"
#include "tests/pptfile/picture_bomb_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace movelle::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr long kMiBInKb = 1024;

fs::path freshFolder(const std::string& name) {
  const fs::path folder = fs::path(MOVELLE_BINARY_DIR) / "bounded_inputs_test" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(BoundedInputs, FilesThatAreNotRegularAreRefusedAtOnce) {
  const fs::path folder = freshFolder("special");
  const fs::path fifo = folder / "slides.ppt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* reason;
  } files[] = {
      {fifo.string(), "not a regular file (a FIFO)"},
      {"/dev/zero", "not a regular file (a character device)"},
      {folder.string(), "it is a folder, not a file"},
  };
  for (const auto& file : files) {
    for (const char* command : {"info", "render"}) {
      SCOPED_TRACE(std::string(command) + " " + file.path);
      std::vector<std::string> args{command, file.path};
      if (std::string(command) == "render") args.insert(args.end(), {"-o", (folder / "out").string()});
      const MeasuredRun run = runCliMeasured(args, folder / "run", std::chrono::seconds(60));
      ASSERT_FALSE(run.timedOut) << "a FIFO with no writer must not block";
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_THAT(run.err, HasSubstr(file.path + ": " + file.reason));
      EXPECT_LT(run.peakKb, 300 * kMiBInKb) << "nothing is read from a device";
    }
  }
}

TEST(BoundedInputs, AHugeFileOfAnotherKindIsRefusedWithoutReadingIt) {
  const fs::path folder = freshFolder("huge");
  const fs::path zeros = folder / "zeros.ppt";
  { std::ofstream create(zeros); }
  fs::resize_file(zeros, (uint64_t{19} << 30) / 10); // 1.9 GiB of zeros, sparse on disk
  const MeasuredRun run = runCliMeasured({"info", zeros.string()}, folder / "run");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, HasSubstr(zeros.string() + ": not a compound file"));
  EXPECT_LT(run.peakKb, 300 * kMiBInKb) << "the signature is checked before the rest is read";
  fs::remove(zeros);
}

TEST(BoundedInputs, APictureNamedByManyEntriesIsInflatedOnceAndTheSlideDraws) {
  const fs::path folder = freshFolder("bomb");
  // 24 entries of one metafile that inflates to 48 MiB: over a gigabyte if each entry inflated it.
  const auto bomb = pptfile::test::buildPictureBomb(24, 1, 48u << 20);
  const fs::path file = folder / "bomb.ppt";
  writeBytes(file, bomb.file);
  const MeasuredRun run = runCliMeasured({"render", file.string(), "-o", (folder / "out").string()}, folder / "run");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(folder / "out" / "Slide1.png"));
  EXPECT_LT(run.peakKb, 700 * kMiBInKb) << "peak " << run.peakKb / kMiBInKb << " MiB";
}

size_t budgetWarnings(const std::string& err) {
  size_t count = 0;
  for (size_t at = err.find("decoding budget"); at != std::string::npos; at = err.find("decoding budget", at + 1)) ++count;
  return count;
}

// Four different pictures of 8 MiB each: a budget of 20 MiB holds two of them, one of 64 MiB
// all; pictures past it are named as warnings and the slide is still drawn.
TEST(BoundedInputs, TheDecodingBudgetIsGivenOnTheCommandLine) {
  const fs::path folder = freshFolder("budget");
  const fs::path file = folder / "four.ppt";
  writeBytes(file, pptfile::test::buildPictureBomb(4, 4, 8u << 20).file);
  const struct {
    const char* megabytes;
    bool leavesOut;
  } cases[] = {{"20", true}, {"64", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.megabytes);
    const fs::path out = folder / (std::string("out") + c.megabytes);
    const CliResult run = runCli({"render", file.string(), "--max-decoded-mb", c.megabytes, "-o", out.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(out / "Slide1.png"));
    if (c.leavesOut) {
      EXPECT_GE(budgetWarnings(run.err), 1u) << run.err;
      EXPECT_LE(budgetWarnings(run.err), 3u) << run.err;
    } else {
      EXPECT_EQ(budgetWarnings(run.err), 0u) << run.err;
    }
  }
  for (const char* wrong : {"0", "-3", "many", "12MB", ""}) {
    SCOPED_TRACE(wrong);
    const CliResult run = runCli({"render", file.string(), "--max-decoded-mb", wrong, "-o", (folder / "x").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("--max-decoded-mb takes a positive whole number"));
  }
  for (const char* command : {"extract", "convert"}) {
    SCOPED_TRACE(command);
    const CliResult pixels = runCli({command, file.string(), "--max-decoded-megapixels", "1.5", "-o", (folder / "y").string()});
    EXPECT_EQ(pixels.exitCode, 2);
    EXPECT_THAT(pixels.err, HasSubstr("--max-decoded-megapixels takes a positive whole number"));
  }
}

TEST(BoundedInputs, AProjectWhoseEntitiesExpandWithoutEndIsRefused) {
  const fs::path folder = freshFolder("entities");
  // 304 KB: an entity of 4,000 characters used 100,000 times.
  std::string xml = "<!DOCTYPE Pro [<!ENTITY e \"" + std::string(4000, 'x') + "\">]><Pro Name='x'><PPts><PPt0>";
  for (int i = 0; i < 100000; ++i) xml += "&e;";
  xml += "</PPt0></PPts></Pro>";
  const fs::path project = folder / "entities.qvp";
  std::ofstream(project, std::ios::binary) << xml;
  const MeasuredRun run = runCliMeasured({"project", "list", project.string()}, folder / "run");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, HasSubstr(project.string() + ": its entity references expand to more than"));
  EXPECT_LT(run.peakKb, 300 * kMiBInKb) << "peak " << run.peakKb / kMiBInKb << " MiB";
}

} // namespace
} // namespace movelle::test
