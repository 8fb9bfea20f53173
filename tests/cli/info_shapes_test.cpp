// movelle info --shapes: each slide's shapes with id, kind and type, placeholder, place in
// points, fill and picture, group children indented under their group; the same in JSON.
#include "tests/cli/run_cli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using movelle::test::runCli;
using ::testing::HasSubstr;

// Relative path, so the tests must run from a working directory that has ../shared/corpus beside
// it.
const std::string kCorpus = "../shared/corpus/ppt/";

TEST(CliInfoShapes, ListsPlaceholdersPicturesAndGroups) {
  // Each case pairs a corpus file with a fragment of its --shapes output. The leading newline and
  // spaces pin the nesting depth: eight spaces for a top-level shape, two more per group level, so
  // group 2059 at ten spaces sits inside another group and its child 2063 is at twelve.
  const struct {
    const char* file;
    const char* line;
  } cases[] = {
      {"basic_test_ppt_file.ppt",
       "\n        shape 2050: placeholder (Rectangle), placeholder centred title, at 54,168 size 612×116 pt\n"},
      {"basic_test_ppt_file.ppt", "\n        shape 5123: placeholder (Rectangle), placeholder body, at 36,126 size 648×356 pt\n"},
      {"54541_cropped_bitmap.ppt", "\n        shape 2051: picture (PictureFrame), at 57,46 size 215×92 pt, picture 0 (png)\n"},
      {"54541_cropped_bitmap.ppt", "\n          shape 2059: group (NotPrimitive), at 498.397,305.397 size 210×71.2058 pt, "
                                   "rotation 46.7964\n            shape 2063: "},
      {"bug61881.ppt", ", flipped horizontally"},
  };
  for (const auto& c : cases) {
    // Two cases share a file, so the trace names the file on a failed match.
    SCOPED_TRACE(c.file);
    const auto result = runCli({"info", "--shapes", kCorpus + c.file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr(c.line));
  }
}

TEST(CliInfoShapes, JsonNestsGroupChildren) {
  const auto result = runCli({"info", "--json", "--shapes", kCorpus + "54541_cropped_bitmap.ppt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(result.out));
  ASSERT_TRUE(document.isArray()) << result.out;
  // The first file's first slide's top-level shapes.
  const QJsonArray shapes = document.array().at(0).toObject()["slides"].toArray().at(0).toObject()["shapes"].toArray();
  // Nine top-level entries; group members sit under the group's "children" key, not in this list.
  ASSERT_EQ(shapes.size(), 9);
  const QJsonObject picture = shapes.at(1).toObject();
  EXPECT_EQ(picture["id"].toInt(), 2051);
  EXPECT_EQ(picture["kind"].toString(), "picture");
  EXPECT_EQ(picture["left"].toDouble(), 57);
  EXPECT_EQ(picture["width"].toDouble(), 215);
  EXPECT_EQ(picture["picture"].toObject()["index"].toInt(), 0);
  EXPECT_EQ(picture["picture"].toObject()["type"].toString(), "png");
  const QJsonObject group = shapes.at(8).toObject();
  EXPECT_EQ(group["kind"].toString(), "group");
  // A group draws no fill of its own; the drawing's default fill is not the group's.
  EXPECT_FALSE(group.contains("fill"));
  const QJsonArray children = group["children"].toArray();
  ASSERT_EQ(children.size(), 2);
  // The group nests again: its first child is itself a group, whose second child has id 2064.
  EXPECT_EQ(children.at(0).toObject()["children"].toArray().at(1).toObject()["id"].toInt(), 2064);
}

} // namespace
