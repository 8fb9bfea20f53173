#include "swf/format/password_hash.h"

#include "swf/format/md5.h"

#include <random>

namespace movelle::swf {

namespace {

constexpr char kAlphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

void appendBase64(std::string& out, uint32_t value, int count) {
  for (int i = 0; i < count; ++i, value >>= 6) out += kAlphabet[value & 63];
}

} // namespace

std::string Md5Crypt(std::string_view password, std::string_view salt) {
  salt = salt.substr(0, 8);
  const std::string_view magic = "$1$";
  Md5 alternate;
  alternate.Update(password);
  alternate.Update(salt);
  alternate.Update(password);
  auto alt = alternate.Final();

  Md5 first;
  first.Update(password);
  first.Update(magic);
  first.Update(salt);
  for (size_t left = password.size(); left > 0; left -= std::min<size_t>(left, 16))
    first.Update(std::span<const uint8_t>(alt.data(), std::min<size_t>(left, 16)));
  const uint8_t zero = 0;
  for (size_t n = password.size(); n > 0; n >>= 1) {
    if (n & 1)
      first.Update({&zero, 1});
    else
      first.Update(password.substr(0, 1));
  }
  auto digest = first.Final();

  // The standard 1000 rounds.
  for (int round = 0; round < 1000; ++round) {
    Md5 next;
    if (round & 1)
      next.Update(password);
    else
      next.Update(digest);
    if (round % 3) next.Update(salt);
    if (round % 7) next.Update(password);
    if (round & 1)
      next.Update(digest);
    else
      next.Update(password);
    digest = next.Final();
  }

  std::string out = std::string(magic) + std::string(salt) + "$";
  const int groups[5][3] = {{0, 6, 12}, {1, 7, 13}, {2, 8, 14}, {3, 9, 15}, {4, 10, 5}};
  for (const auto& g : groups)
    appendBase64(out, uint32_t{digest[g[0]]} << 16 | uint32_t{digest[g[1]]} << 8 | digest[g[2]], 4);
  appendBase64(out, digest[11], 2);
  return out;
}

std::string RandomSalt() {
  std::random_device device;
  std::uniform_int_distribution<int> pick(0, 63);
  return {kAlphabet[pick(device)], kAlphabet[pick(device)]};
}

} // namespace movelle::swf
