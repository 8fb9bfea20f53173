// The shell movie: an uncompressed version 7 movie of 970 x 610 pixels at the playing frame rate
// whose one frame loads the player into level 3.
#include "package/shell_movie.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShellMovie, HeaderAndTheOneAction) {
  for (double rate : {12.0, 9.0, 31.5, 60.0}) {
    const auto bytes = movelle::package::shellMovieBytes(rate);
    const std::string text(bytes.begin(), bytes.end());
    ASSERT_GT(bytes.size(), 21u);
    EXPECT_EQ(text.substr(0, 3), "FWS");
    EXPECT_EQ(bytes[3], 7);
    EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24, static_cast<int>(bytes.size()));
    // The frame rectangle 0..19400 x 0..12200 twips takes 15 bits a value: 5 + 4 * 15 bits.
    const int rectBytes = (5 + 4 * 15 + 7) / 8;
    const size_t rateAt = 8 + rectBytes;
    EXPECT_EQ(bytes[rateAt + 1] + bytes[rateAt] / 256.0, rate);
    EXPECT_EQ(bytes[rateAt + 2] | bytes[rateAt + 3] << 8, 1) << "frame count";
    // GetURL (0x83) with its length (11 + 8 bytes) and the two strings.
    const std::string getUrl = std::string("\x83\x13\x00", 3) + "player.swf" + '\0' + "_level3" + '\0';
    EXPECT_NE(text.find(getUrl), std::string::npos);
  }
}

} // namespace
