// The player configuration: the playing frame rate and the "swfs.xml" the player reads.
#include "package/output_options.h"
#include "package/player_configuration.h"
#include "package/player_configuration_xml.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

using namespace movelle::package;

TEST(PlayerConfiguration, PlayingFrameRateIsBaseTimesSpeed) {
  struct Case {
    int slideFps, playSpeed;
    double rate;
  };
  // The rows fit a base of 12, 18, 24 and 30 for slideFps 0 to 3, times (playSpeed+1)/4 for
  // playSpeed 0 to 7. Values out of range act as 0 and 3. For example, 1 and 6 give 18 × 7/4 =
  // 31.5.
  const Case cases[] = {
      {0, 3, 12}, {1, 1, 9},  {3, 7, 60}, {2, 0, 6},    {1, 3, 18},  {0, 4, 15},
      {1, 6, 31.5}, {4, 3, 12}, {-1, 3, 12}, {2, 8, 24}, {3, -1, 30}, {0, 5, 18},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(playingFrameRate(c.slideFps, c.playSpeed), c.rate) << c.slideFps << "/" << c.playSpeed;
}

TEST(PlayerConfiguration, DocumentFromOptions) {
  struct Case {
    OutputOptions options;
    bool music, logo, photo;
    std::string expected;
  };
  OutputOptions full;
  full.slideFps = 1;
  full.playSpeed = 1;
  full.loopPlay = true;
  full.playerModel = "Mine";
  full.authorName = "Ann <A&B>";
  full.authorMail = "ann@example.org";
  full.authorDescription = "Teacher";
  // Default options give Model "Full", FrameRate 12 and empty Logo and Author children. BGSound
  // appears only when music is set. In text, "<" and "&" are escaped but ">" is not.
  const Case cases[] = {
      {OutputOptions{}, false, false, false,
       "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<swfs>\n <FileName>/p/Lesson 1.ppt</FileName>\n"
       " <RunMode>single</RunMode>\n <Model>Full</Model>\n <Loop>false</Loop>\n <ByMouse>false</ByMouse>\n"
       " <FrameRate>12</FrameRate>\n <Logo/>\n <Author>\n  <Name/>\n  <Email/>\n  <Des/>\n  <Photo/>\n </Author>\n"
       "</swfs>\n"},
      {full, true, true, true,
       "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<swfs>\n <FileName>/p/Lesson 1.ppt</FileName>\n"
       " <RunMode>single</RunMode>\n <Model>Mine</Model>\n <Loop>true</Loop>\n <ByMouse>false</ByMouse>\n"
       " <FrameRate>9</FrameRate>\n <BGSound>sound.mp3</BGSound>\n <Logo>logo.jpg</Logo>\n <Author>\n"
       "  <Name>Ann &lt;A&amp;B></Name>\n  <Email>ann@example.org</Email>\n  <Des>Teacher</Des>\n"
       "  <Photo>photo.jpg</Photo>\n </Author>\n</swfs>\n"},
  };
  for (const auto& c : cases) {
    const auto configuration = makePlayerConfiguration(c.options, "/p/Lesson 1.ppt", c.music, c.logo, c.photo);
    EXPECT_EQ(playerConfigurationText(configuration).toStdString(), c.expected);
    // The file is UTF-16LE with a byte order mark.
    const QByteArray bytes = playerConfigurationBytes(configuration);
    // The first two bytes must be FF FE, the UTF-16LE byte order mark.
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
    // With ConvertInitialBom the mark survives as U+FEFF, so it is stripped before comparing with
    // the exact text.
    QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(bytes);
    EXPECT_EQ(decoded.mid(decoded.startsWith(QChar(0xFEFF)) ? 1 : 0).toStdString(), c.expected);
  }
}

} // namespace
