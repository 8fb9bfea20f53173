// The error of a conversion that cannot start: iconv does not know the code page asked for.
// Input that is merely malformed never throws; it is replaced (see utf.h and code_page.h).
#pragma once

#include <stdexcept>

namespace movelle::text {

class TextEncodingError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace movelle::text
