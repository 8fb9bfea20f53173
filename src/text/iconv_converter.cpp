/*
 * Wraps one iconv handle. The constructor opens it or throws, and the destructor closes it.
 * convertSome drains the input through a 1024-byte stack chunk and appends each chunk's output.
 * finish flushes any held state and then resets, and reset clears state after a caller skips input
 * it could not convert.
 */
#include "text/iconv_converter.h"

#include "text/text_encoding_error.h"

#include <array>
#include <cerrno>

namespace movelle::text {

namespace {

constexpr std::size_t kIconvChunkBytes = 1024;
const iconv_t kNoIconvHandle = reinterpret_cast<iconv_t>(-1);

} // namespace

IconvConverter::IconvConverter(const std::string& to, const std::string& from)
    : handle_(iconv_open(to.c_str(), from.c_str())) {
  if (handle_ == kNoIconvHandle)
    throw TextEncodingError("code page " + (to == "UTF-16LE" ? from : to) + " is not available");
}

IconvConverter::~IconvConverter() { iconv_close(handle_); }

IconvConverter::Stop IconvConverter::convertSome(std::string_view& input, std::string& out) {
  std::array<char, kIconvChunkBytes> chunk;
  // iconv's input is not const in its declaration but is only read.
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  Stop stop = Stop::End;
  while (inLeft > 0) {
    char* next = chunk.data();
    std::size_t outLeft = chunk.size();
    const std::size_t result = iconv(handle_, &in, &inLeft, &next, &outLeft);
    // Output written before an error is still valid, so it is appended before the result is
    // checked.
    out.append(chunk.data(), next);
    if (result != static_cast<std::size_t>(-1)) continue;
    // A full chunk that produced nothing cannot happen for one character; stop rather than spin.
    if (errno == E2BIG && next != chunk.data()) continue;
    // EINVAL marks input ending inside a character. Any other error, such as EILSEQ, counts as
    // Invalid.
    stop = errno == EINVAL ? Stop::Incomplete : Stop::Invalid;
    break;
  }
  // Leaves `input` at the first byte not converted, which is where callers skip from.
  input.remove_prefix(input.size() - inLeft);
  return stop;
}

void IconvConverter::finish(std::string& out) {
  std::array<char, kIconvChunkBytes> chunk;
  char* next = chunk.data();
  std::size_t outLeft = chunk.size();
  // Null input asks iconv to write its return to the initial shift state.
  iconv(handle_, nullptr, nullptr, &next, &outLeft);
  out.append(chunk.data(), next);
  reset();
}

void IconvConverter::reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

} // namespace movelle::text
