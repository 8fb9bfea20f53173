// The generated player files: names the settings and the conversion look for, and the players'
// own shape (version, stage, the six frames).
#include "player/player_files.h"
#include "player/player_movie.h"

#include "swf/format/action_names.h"
#include "swf/format/swf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace movelle::player {
namespace {

namespace fs = std::filesystem;
using namespace movelle::swf;

// Reads the player scripts from the source tree, so these tests always use the scripts that are
// checked in.
PlayerScripts sourceScripts() {
  return LoadPlayerScripts(fs::path(MOVELLE_SOURCE_DIR) / "src/player/scripts");
}

// The body is read after loading so that Tags() is filled for doActions; the reader is returned by
// value with the parsed tags.
TSWFStreamReader readMovie(const std::vector<uint8_t>& bytes) {
  TSWFStreamReader reader;
  reader.LoadFromBytes(bytes);
  reader.ReadBody();
  return reader;
}

// Keeps only tags whose object is a DoAction, in file order; the pointers point into the reader,
// so the reader must outlive the result.
std::vector<const TSWFTagInfo*> doActions(const TSWFStreamReader& reader) {
  std::vector<const TSWFTagInfo*> found;
  for (const auto& tag : reader.Tags())
    if (tag.TagObject && std::holds_alternative<TSWFDoAction>(tag.TagObject->AsVariant())) found.push_back(&tag);
  return found;
}

TEST(PlayerFiles, WritesEachTemplateInThreeStylesWithPreviewsAndFlvPlayer) {
  const fs::path folder = fs::path(MOVELLE_BINARY_DIR) / "tests" / "player-files";
  // Clearing the folder first means the later count of files in Player sees only this run's
  // output.
  fs::remove_all(folder);
  const auto written = WritePlayerFiles(folder, sourceScripts());
  std::vector<std::string> names;
  // Relative generic paths use forward slashes, so the comparison is the same on every platform.
  for (const auto& file : written) names.push_back(fs::relative(file, folder).generic_string());
  const std::vector<std::string> expected = {
      "Player/Classic-1.swf", "Template/Classic-1.swf", "Player/Classic-2.swf", "Template/Classic-2.swf",
      "Player/Classic-3.swf", "Template/Classic-3.swf", "Player/Modern-1.swf",  "Template/Modern-1.swf",
      "Player/Modern-2.swf",  "Template/Modern-2.swf",  "Player/Modern-3.swf",  "Template/Modern-3.swf",
      "flvPlayer.swf"};
  EXPECT_EQ(names, expected);
  for (const auto& file : written) {
    std::ifstream in(file, std::ios::binary);
    std::string signature(3, ' ');
    in.read(signature.data(), 3);
    // FWS marks an uncompressed SWF and CWS a zlib-compressed one, so either is a valid player
    // file.
    EXPECT_TRUE(signature == "FWS" || signature == "CWS") << file;
  }
  // The settings count templates as (files in Player) / 3 and take the text before "-".
  size_t players = std::distance(fs::directory_iterator(folder / "Player"), fs::directory_iterator());
  EXPECT_EQ(players % 3, 0u);
}

TEST(PlayerFiles, PlayerHasSixStoppedFramesOnAVersion7Stage) {
  const auto scripts = sourceScripts();
  for (const auto& look : PlayerTemplates())
    for (bool preview : {false, true}) {
      // Builds each template with the first style, both without and with preview.
      const auto reader = readMovie(BuildPlayerMovie(look, PlayerStyles()[0], scripts, preview));
      EXPECT_EQ(reader.Header().Version, 7);
      // SWF rectangles are in twips, 20 to a pixel, so a 750-pixel stage is 15000 wide.
      EXPECT_EQ(reader.Header().FrameRect.Width(), kStageWidth * 20);
      EXPECT_EQ(reader.Header().FrameRect.Height(), kStageHeight * 20);
      EXPECT_EQ(reader.Header().FrameCount, 6);
      const auto actions = doActions(reader);
      // ASSERT rather than EXPECT, so the indexing below never runs past six tags.
      ASSERT_EQ(actions.size(), 6u) << look.name;
      for (size_t frame = 0; frame < actions.size(); ++frame) {
        // FrameNumber counts from 1, so the nth DoAction must sit in frame n, one per frame.
        EXPECT_EQ(actions[frame]->FrameNumber, frame + 1);
        const auto& list = std::get<TSWFDoAction>(actions[frame]->TagObject->AsVariant()).Actions;
        const bool stops = std::any_of(list.begin(), list.end(), [](const TSWFAction& a) {
          auto* plain = std::get_if<TSWFActionPlain>(&a);
          return plain && plain->ActionCode == kActionStop;
        });
        EXPECT_TRUE(stops) << look.name << " frame " << frame;
      }
    }
}

} // namespace
} // namespace movelle::player
