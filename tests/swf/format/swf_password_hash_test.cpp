// The password hash of protected movies: the standard MD5-crypt results, and a new salt at
// every save so that the hash differs from save to save.
#include "swf/movie/flash_movie.h"
#include "swf/format/password_hash.h"
#include "swf/format/swf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace movelle::swf {
namespace {

TEST(SwfPasswordHash, MatchesTheStandardMd5Crypt) {
  struct {
    const char* password;
    const char* salt;
    const char* hash;
  } const cases[] = {
      {"password", "ab", "$1$ab$oKsM6dtDD2L1bKowOBX.7."},
      {"password", "3azHgidD", "$1$3azHgidD$SrJPt7B.9rekpmwJwtON31"},
      {"", "ab", "$1$ab$rn6aQS/o7141mj179E/zA."},
      {"a much longer password of 40 characters!", "x.Z9", "$1$x.Z9$hubxAFAkaT5QuxkyvpfaV1"},
      {"password", "saltsaltLONGER", "$1$saltsalt$qjXMvbEw8oaL.CzflDtaK/"}, // salt cut to 8
      {"p\xC3\xA4ssw\xC3\xB6rd", "zz", "$1$zz$Q.ilnYeg0TLR1Ydb1sNY40"},    // UTF-8 bytes as they are
  };
  for (const auto& c : cases) EXPECT_EQ(Md5Crypt(c.password, c.salt), c.hash) << c.password;
}

std::string savedHash(TFlashMovie& movie) {
  TSWFStreamReader reader;
  reader.LoadFromBytes(movie.SaveToBytes());
  reader.ReadBody();
  const auto& protect = std::get<TSWFProtect>(*reader.Tags().at(0).TagObject);
  EXPECT_TRUE(protect.HasReservedWord);
  return protect.PasswordHash.value_or("");
}

TEST(SwfPasswordHash, EachSaveDrawsANewSaltAndNeverWritesThePassword) {
  TFlashMovie movie(0, 0, 10, 10, 12, true);
  movie.SetProtect(true, "secret");
  std::set<std::string> hashes;
  for (int i = 0; i < 4; ++i) {
    std::string hash = savedHash(movie);
    ASSERT_EQ(hash.size(), 3u + 2 + 1 + 22) << hash;
    EXPECT_EQ(hash, Md5Crypt("secret", hash.substr(3, 2)));
    hashes.insert(hash);
  }
  // Four draws of 4096 salts: equal hashes every time would mean a fixed salt.
  EXPECT_GT(hashes.size(), 1u);
  auto bytes = movie.SaveToBytes();
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), std::begin("secret"), std::end("secret") - 1), bytes.end());
}

} // namespace
} // namespace movelle::swf
