// The one owner of glibc's iconv handles: opened once per conversion, closed on every path,
// fed through a fixed output buffer, and never stuck on input it cannot convert.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace movelle::text {

class IconvConverter {
public:
  enum class Stop {
    End,        // all input converted
    Invalid,    // the input at the front is no character of the source, or the target lacks it
    Incomplete, // the input ends inside a character
  };

  // Throws TextEncodingError when glibc knows either encoding not.
  IconvConverter(const std::string& to, const std::string& from);
  ~IconvConverter();
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  // Converts from the front of `input` until its end or the first input it cannot convert,
  // appending the result to `out`; `input` keeps what is left.
  Stop convertSome(std::string_view& input, std::string& out);
  // Appends what a stateful converter still holds (and the return to its initial shift state),
  // then starts afresh.
  void finish(std::string& out);
  // Forgets any state (after skipping input it could not convert).
  void reset();

private:
  iconv_t handle_;
};

} // namespace movelle::text
