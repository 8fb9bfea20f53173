// The one exception type of the SWF writer and reader: malformed input, impossible requests.
#pragma once

#include <stdexcept>

namespace movelle::swf {

struct SwfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

} // namespace movelle::swf
