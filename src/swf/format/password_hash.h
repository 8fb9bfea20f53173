// The password hash of a protected movie: the "$1$" MD5-crypt scheme with a two-character salt.
#pragma once

#include <string>
#include <string_view>

namespace movelle::swf {

// "$1$" + salt + "$" + 22 characters. The salt is at most 8 characters.
std::string Md5Crypt(std::string_view password, std::string_view salt);
// Two characters drawn uniformly from "./0-9A-Za-z", different from call to call.
std::string RandomSalt();

} // namespace movelle::swf
