// Reading request heads: where they end whatever the line ends, what is malformed, and which
// Host values name this machine.
#include "platform/http_request.h"

#include <gtest/gtest.h>

namespace movelle::platform {
namespace {

// The result is the offset just past the empty line that ends the head. For example, "GET /
// HTTP/1.1\r\nHost: a\r\n" is 25 characters, and the final "\r\n" brings the end to 27. In the
// third case, 16 + 8 + 2 = 26 stops before "body". Leading empty lines alone never end a head.
TEST(HttpRequestHead, EndsAtTheFirstEmptyLineWhateverTheLineEnds) {
  struct Case {
    std::string_view buffered;
    std::optional<size_t> end;
  };
  const Case cases[] = {
      {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", 27},
      {"GET / HTTP/1.1\nHost: a\n\n", 24},
      {"GET / HTTP/1.1\r\nHost: a\n\r\nbody", 26},
      {"\r\n\nGET / HTTP/1.1\n\n", 19}, // empty lines before the request line are skipped
      {"GET / HTTP/1.1\r\nHost: a\r\n", std::nullopt},
      {"\r\n\r\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(requestHeadEnd(c.buffered), c.end) << c.buffered;
}

TEST(HttpRequestHead, ReadsTheRequestLineAndFields) {
  // Field names match whatever their case. Spaces around a value are dropped, and a value may
  // follow the colon with no space.
  const auto request = parseRequestHead("GET /a?b HTTP/1.1\nHOST:  127.0.0.1:80 \nRange:bytes=1-2\n\n");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "GET");
  EXPECT_EQ(request->target, "/a?b");
  EXPECT_EQ(request->version, "HTTP/1.1");
  ASSERT_EQ(request->values("host").size(), 1u);
  EXPECT_EQ(request->values("host").front(), "127.0.0.1:80");
  EXPECT_EQ(request->values("range").front(), "bytes=1-2");

  // The request line needs exactly three parts separated by single spaces, with an HTTP/ version.
  // A field needs a non-empty name, a colon and no space before that colon. A line starting with a
  // space, continuing the previous one, is refused.
  const char* malformed[] = {
      "GET",
      "GET /",
      "GET / HTTP/1.1 extra",
      "GET  / HTTP/1.1",
      "GET / SPDY/3",
      "GET / HTTP/1.1\r\nno colon here",
      "GET / HTTP/1.1\r\n: empty name",
      "GET / HTTP/1.1\r\nHost : spaced",
      "GET / HTTP/1.1\r\nHost: a\r\n folded",
  };
  for (const char* head : malformed) EXPECT_FALSE(parseRequestHead(head)) << head;
}

TEST(HttpRequestHead, OnlyLoopbackNamesWithThisPortAreLocal) {
  const std::pair<std::string_view, bool> cases[] = {
      {"127.0.0.1:8080", true},
      {"127.0.0.1", true},
      {"localhost:8080", true},
      {"LocalHost", true},
      {"127.0.0.1:8081", false},
      {"127.0.0.1:", false},
      {"127.0.0.1:08080x", false},
      {"attacker.example:8080", false},
      {"localhost.attacker.example", false},
      {"127.0.0.2:8080", false},
      {"[::1]:8080", false}, // not listened on
      {"", false},
  };
  for (const auto& [host, local] : cases) EXPECT_EQ(isLocalHost(host, 8080), local) << host;
}

} // namespace
} // namespace movelle::platform
