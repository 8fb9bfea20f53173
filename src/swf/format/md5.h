// MD5 message digest (RFC 1321), for the password hash of protected movies.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace movelle::swf {

class Md5 {
public:
  Md5();
  void Update(std::span<const uint8_t> data);
  void Update(std::string_view text) { Update({reinterpret_cast<const uint8_t*>(text.data()), text.size()}); }
  std::array<uint8_t, 16> Final();

private:
  void block(const uint8_t* p);
  std::array<uint32_t, 4> state_;
  std::array<uint8_t, 64> buffer_{};
  uint64_t length_ = 0;
};

} // namespace movelle::swf
