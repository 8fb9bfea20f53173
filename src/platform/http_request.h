// Reading one HTTP/1.x request head as the local web server receives it: where the head ends,
// its request line and header fields, whether its Host names this machine, and its Range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace movelle::platform {

// Where the head in `buffered` ends (just past its empty line), or nothing while it is still
// incomplete. Lines may end in CRLF or a bare LF, as some clients send.
std::optional<std::size_t> requestHeadEnd(std::string_view buffered);

struct RequestHead {
  std::string method;
  std::string target;
  std::string version; // "HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> fields; // names in lower case, values trimmed

  // The values of every field of that (lower-case) name.
  std::vector<std::string_view> values(std::string_view name) const;
};

// The request line and header fields of a head; nothing when it is malformed (no three-part
// request line, a field without a colon, a folded field).
std::optional<RequestHead> parseRequestHead(std::string_view head);

// Whether a Host value names this server: 127.0.0.1 or localhost, with no port or `port`. Any
// other name is refused, so that a page of another site whose name was rebound to 127.0.0.1
// cannot read the served folder.
bool isLocalHost(std::string_view host, std::uint16_t port);

// The part of a file a Range header asks for.
struct ByteRange {
  enum class Kind { Whole, Part, Unsatisfiable };
  Kind kind = Kind::Whole;
  std::uintmax_t first = 0;  // with Part: first byte
  std::uintmax_t length = 0; // with Part: byte count
};

// One "bytes=" range of a file of `size` bytes. Whole for a missing, malformed, multi-range or
// non-byte header (the whole file is a valid answer to each); Unsatisfiable when the range
// starts past the end or asks for the last 0 bytes.
ByteRange parseByteRange(std::optional<std::string_view> header, std::uintmax_t size);

} // namespace movelle::platform
