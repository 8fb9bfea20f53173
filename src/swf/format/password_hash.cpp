/*
 * Md5Crypt builds the "$1$" setting from at most eight salt characters and hands it to crypt_rn,
 * using a work area on the heap. RandomSalt draws two characters from a 64-character alphabet
 * using std::random_device.
 */
#include "swf/format/password_hash.h"

#include "swf/format/swf_error.h"

#include <crypt.h>

#include <memory>
#include <random>

namespace movelle::swf {

namespace {

constexpr char kSaltAlphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

} // namespace

std::string Md5Crypt(std::string_view password, std::string_view salt) {
  // Salt characters past the eighth are dropped.
  const std::string setting = "$1$" + std::string(salt.substr(0, 8));
  // crypt_data is about 32 KiB: too large for the stack of a worker thread.
  auto scratch = std::make_unique<crypt_data>();
  const char* hash = crypt_rn(std::string(password).c_str(), setting.c_str(), scratch.get(), sizeof(crypt_data));
  // A null result from crypt_rn becomes an SwfError that names the salt.
  if (!hash) throw SwfError("cannot hash the movie's password with the salt \"" + std::string(salt) + "\"");
  return hash;
}

std::string RandomSalt() {
  std::random_device device;
  // Indices 0..63 cover exactly the 64 characters before the literal's terminator.
  std::uniform_int_distribution<int> pick(0, 63);
  return {kSaltAlphabet[pick(device)], kSaltAlphabet[pick(device)]};
}

} // namespace movelle::swf
