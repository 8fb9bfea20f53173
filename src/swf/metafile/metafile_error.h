// The error raised when a metafile cannot be played on: a truncated or oversized record, a bad
// header, an absurd size. The message says what is wrong; callers add the file name.
#pragma once

#include <stdexcept>

namespace movelle::swf {

class MetafileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace movelle::swf
