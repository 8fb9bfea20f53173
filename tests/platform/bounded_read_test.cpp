// Reading at most a bound of a file, whatever its length or kind.
#include "platform/bounded_read.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(BoundedRead, ReadsUpToTheBound) {
  QTemporaryDir dir;
  const std::filesystem::path file = dir.path().toStdString() + "/f.bin";
  std::string content(200000, 'x');
  // i*7 wraps modulo 256, so the bytes change with position and a prefix read from the wrong
  // offset fails the comparison.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  std::ofstream(file, std::ios::binary) << content;
  // Each pair is a bound and the expected length. A zero bound still gives an empty string rather
  // than nullopt. Bounds on either side of 65536 are checked, and a bound of 1<<30 past the
  // 200000-byte end gives the whole file.
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {1, 1}, {65536, 65536}, {65537, 65537},
                                                       {200000, 200000}, {1 << 30, 200000}};
  for (const auto& [bound, expected] : cases) {
    const auto text = movelle::platform::readFilePrefix(file, bound);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, content.substr(0, expected)) << bound;
  }
  EXPECT_EQ(movelle::platform::readFilePrefix(dir.path().toStdString() + "/missing", 10), std::nullopt);
  // /dev/zero never ends, so the read must stop at the bound.
  EXPECT_EQ(movelle::platform::readFilePrefix("/dev/zero", 100)->size(), 100u); // endless input
}

} // namespace
