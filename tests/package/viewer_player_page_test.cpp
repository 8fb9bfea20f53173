// The player page the viewer program serves: the web output's player page, but it stays open in
// the browser tab the viewer opens for it (no page opened it, so it has no opener).
#include "package/viewer_files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace movelle::package {
namespace {

TEST(ViewerPlayerPage, IsTheWebPlayerPageWithoutClosingItselfForWantOfAnOpener) {
  RuffleLocation ruffle;
  ruffle.folder = "/ruffle/";
  const auto web = playerPageLines("Lesson 1.ppt", false, ruffle);
  const auto viewer = viewerPlayerPageLines("Lesson 1.ppt", ruffle);
  ASSERT_EQ(viewer.size(), web.size());
  size_t changed = 0;
  for (size_t i = 0; i < web.size(); ++i) {
    if (web[i] == viewer[i]) continue;
    ++changed;
    EXPECT_EQ(web[i], "<body leftmargin=\"0\" topmargin=\"0\" onload=\"if(opener == null){opener = null; close()}\">");
    EXPECT_EQ(viewer[i], "<body leftmargin=\"0\" topmargin=\"0\">");
  }
  EXPECT_EQ(changed, 1u);
  const auto has = [&](const std::string& text) {
    return std::any_of(viewer.begin(), viewer.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_FALSE(has("close()"));
  EXPECT_TRUE(has("src=\"/ruffle/ruffle.js\""));
  EXPECT_TRUE(has("<param name=\"movie\" value=\"shell.swf\">"));
}

} // namespace
} // namespace movelle::package
