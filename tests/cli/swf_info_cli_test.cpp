// movelle swf-info run as a user runs it: the tag listing, the action disassembly, and clear
// errors for files that are not whole SWF movies.
#include "tests/cli/run_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using movelle::test::runCli;

// Both paths are relative to the test's working directory; the compressed file holds the same
// movie as the plain one.
const std::string kPlain = "tests/data/swf/demo_plain.swf";
const std::string kCompressed = "tests/data/swf/demo_compressed.swf";

// Everything after the first (signature) line.
std::string withoutSignatureLine(const std::string& out) { return out.substr(out.find('\n') + 1); }

// Each expected line is searched as a substring with its newline. Tags inside a sprite are
// indented two spaces under DefineSprite, and each line starts with the tag code, then its name
// and length.
TEST(SwfInfoCli, ListsHeaderAndTagsWithSpritesIndented) {
  const auto result = runCli({"swf-info", kPlain});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const char* expectedLines[] = {
      "signature FWS version 7 length 410\n",
      "frame 0,0,4000,3000 twips (200 x 150 px) rate 12 frames 1\n",
      "9 SetBackgroundColor len=3 color=#FFFFFF\n",
      "32 DefineShape3 len=46 id=1 bounds=(0,0)-(2000,3000) fills=linear lines=0 records=6\n",
      "26 PlaceObject2 len=11 depth=2 id=2 cxform=[mult 256,256,256,128]\n",
      "39 DefineSprite len=15 id=4 frames=1\n  26 PlaceObject2 len=5 depth=1 id=3\n  1 ShowFrame len=0\n",
      "34 DefineButton2 len=83 id=6 records=2 conditions=1\n",
      "0 End len=0\n",
  };
  for (const char* line : expectedLines) EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;
}

// The compressed movie must start with a CWS signature and the same length, 410, as the plain one;
// every line after the signature must be identical.
TEST(SwfInfoCli, CompressedTwinListsTheSameTags) {
  const auto plain = runCli({"swf-info", kPlain});
  const auto compressed = runCli({"swf-info", kCompressed});
  ASSERT_EQ(compressed.exitCode, 0) << compressed.err;
  // rfind with position 0 can only match at the start, so a result of 0 means the output begins
  // with this line.
  EXPECT_EQ(compressed.out.rfind("signature CWS version 7 length 410\n", 0), 0u) << compressed.out;
  EXPECT_EQ(withoutSignatureLine(compressed.out), withoutSignatureLine(plain.out));
}

// Actions are listed four spaces deep under their button condition. A function body ends at a
// numbered label, which is printed as its own line.
TEST(SwfInfoCli, ActionsAreDisassembledByTheirStandardNames) {
  const auto result = runCli({"swf-info", kPlain, "--actions"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const char* jump = "    Push \"_global\"\n    GetVariable\n    Push \"bPause\", false\n    SetMember\n"
                     "    Push 3, 1, \"gotoSlide\"\n    CallFunction\n    Pop\n";
  EXPECT_NE(result.out.find("  condition OverDownToOverUp actions:\n" + std::string(jump)), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("    DefineFunction \"gotoSlide\" (n) end label 1\n    Push \"n\"\n    GetVariable\n"
                            "    Trace\n    label 1:\n"),
            std::string::npos)
      << result.out;
}

// Three broken copies are written into the build folder: the plain movie with its last 60 bytes
// removed (its header then claims more than is present), its first 10 bytes only, and bytes that
// do not start like a SWF. Each must exit with 1 and name the path.
TEST(SwfInfoCli, BrokenInputGivesAClearErrorNamingTheFile) {
  std::ifstream in(kPlain, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto folder = std::filesystem::path(MOVELLE_BINARY_DIR) / "swf-info-cli";
  std::filesystem::create_directories(folder);
  struct {
    std::string name, content, message;
  } const cases[] = {
      {"truncated.swf", bytes.substr(0, bytes.size() - 60), "claims"},
      {"header-only.swf", bytes.substr(0, 10), "too short"},
      {"not-a-movie.swf", "PK\x03\x04 not a movie", "not a SWF file"},
  };
  for (const auto& c : cases) {
    auto path = (folder / c.name).string();
    std::ofstream(path, std::ios::binary) << c.content;
    const auto result = runCli({"swf-info", path});
    EXPECT_EQ(result.exitCode, 1) << c.name;
    EXPECT_NE(result.err.find(path), std::string::npos) << c.name << ": " << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
  }
  // A PowerPoint file is refused as "not a SWF file", the same way as the foreign bytes above.
  const auto presentation = runCli({"swf-info", "../shared/corpus/ppt/41071.ppt"});
  EXPECT_EQ(presentation.exitCode, 1);
  EXPECT_NE(presentation.err.find("not a SWF file"), std::string::npos) << presentation.err;
  // No argument is a usage error (2); a missing file is a file error (1).
  EXPECT_EQ(runCli({"swf-info"}).exitCode, 2);
  EXPECT_EQ(runCli({"swf-info", folder.string() + "/missing.swf"}).exitCode, 1);
}

} // namespace
