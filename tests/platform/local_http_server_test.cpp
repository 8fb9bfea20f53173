// The local web server: which request targets reach which files, the content types, and real
// requests over the loopback socket.
#include "platform/local_http_server.h"

#include <QCoreApplication>
#include "gui_application.h"
#include "loopback_client.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace movelle::platform {
namespace {

namespace fs = std::filesystem;
using test::bodyOf;
using test::fetch;

// The tests that start a LocalHttpServer call this first.
void ensureApplication() { test::ensureGuiApplication(); }

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // Binary mode writes the text byte for byte, including any NUL it holds.
  std::ofstream(path, std::ios::binary) << text;
}

// A served folder "site" beside a secret file, with links pointing in and out.
class ServedFolder : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder name carries both the process id and the test name, so concurrent runs and
    // separate tests never share a folder. Clearing it first removes leftovers from an earlier run
    // that stopped before TearDown.
    base_ = fs::temp_directory_path() / ("movelle_http_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    // The served root is base_/site, so secret.txt sits one level above anything that may be
    // served.
    root_ = base_ / "site";
    writeFile(root_ / "index.html", "<p>index</p>");
    writeFile(root_ / "deck" / "index.html", "<p>deck</p>");
    writeFile(root_ / "deck" / "data" / "Slide1.swf", "FWS");
    // Building the std::string from a pointer and a length keeps all four bytes. Construction from
    // the pointer alone would stop at the leading NUL.
    writeFile(root_ / "ruffle" / "core.wasm", std::string("\0asm", 4));
    writeFile(root_ / "with space.txt", "spaced");
    writeFile(base_ / "secret.txt", "secret");
    writeFile(root_ / ".env", "secret");
    writeFile(root_ / ".git" / "config", "secret");
    writeFile(root_ / "deck" / ".hidden" / "page.html", "secret");
    // There are four links: env-link.txt leads to a dot file inside the folder, outside leads to
    // the whole base folder, secret-link.txt leads to a file outside the folder, and
    // inner-link.html leads to an ordinary file inside it.
    fs::create_symlink(root_ / ".env", root_ / "env-link.txt");
    fs::create_directory_symlink(base_, root_ / "outside");
    fs::create_symlink(base_ / "secret.txt", root_ / "secret-link.txt");
    fs::create_symlink(root_ / "index.html", root_ / "inner-link.html");
  }
  void TearDown() override { fs::remove_all(base_); }

  fs::path base_, root_;
};

TEST_F(ServedFolder, TargetsLeadToFilesInsideTheFolderOnly) {
  struct Case {
    const char* target;
    int status;
    const char* file; // relative to the folder, when served
  };
  // A target that does not start with "/" gets 400. A missing file, any ".." step, whether plain
  // or percent-encoded, an encoded slash or backslash, an encoded NUL, a broken escape, or any
  // name starting with a dot gets 404. A link that leads outside the folder gets 403, while a link
  // to a dot file inside it gets 404 like the dot file itself.
  const Case cases[] = {
      {"/", 200, "index.html"},
      {"/deck/", 200, "deck/index.html"},
      {"/deck", 200, "deck/index.html"},
      {"/deck/data/Slide1.swf?v=2#top", 200, "deck/data/Slide1.swf"},
      {"/with%20space.txt", 200, "with space.txt"},
      {"/./deck/./index.html", 200, "deck/index.html"},
      {"/inner-link.html", 200, "index.html"},
      {"/missing.html", 404, nullptr},
      {"/../secret.txt", 404, nullptr},
      {"/deck/../../secret.txt", 404, nullptr},
      {"/%2e%2e/secret.txt", 404, nullptr},
      {"/%2E%2E/secret.txt", 404, nullptr},
      {"/..%2fsecret.txt", 404, nullptr},
      {"/deck%2fdata/Slide1.swf", 404, nullptr},
      {"/..%5csecret.txt", 404, nullptr},
      {"/..\\secret.txt", 404, nullptr},
      {"/index.html%00.txt", 404, nullptr},
      {"/broken%2", 404, nullptr},
      {"/broken%zz", 404, nullptr},
      {"/.env", 404, nullptr},
      {"/%2eenv", 404, nullptr},
      {"/.git/config", 404, nullptr},
      {"/.git/", 404, nullptr},
      {"/deck/.hidden/page.html", 404, nullptr},
      {"/env-link.txt", 404, nullptr},
      {"/outside/secret.txt", 403, nullptr},
      {"/secret-link.txt", 403, nullptr},
      {"secret.txt", 400, nullptr},
      {"", 400, nullptr},
      {"http://example.invalid/index.html", 400, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const ResolvedRequest resolved = resolveRequestTarget(root_, c.target);
    EXPECT_EQ(resolved.status, c.status);
    // The file is compared in canonical form, so a link that is served resolves to its target:
    // /inner-link.html yields root_/index.html.
    if (c.file) EXPECT_EQ(resolved.file, fs::canonical(root_ / c.file));
  }
}

TEST_F(ServedFolder, AbsolutePathsDoNotEscapeTheFolder) {
  // "//etc/passwd" would replace the root in a naive path join.
  EXPECT_EQ(resolveRequestTarget(root_, "//etc/passwd").status, 404);
  // Prefixing an absolute path with "/" gives a target that starts with two slashes. It is still
  // looked up under the root and is not found.
  EXPECT_EQ(resolveRequestTarget(root_, "/" + (base_ / "secret.txt").string()).status, 404);
}

TEST_F(ServedFolder, MountsAreSearchedInOrderWithTheSameChecks) {
  const fs::path pages = base_ / "pages";
  writeFile(pages / "deck" / "player.html", "generated");
  writeFile(pages / "index.html", "shadowing");
  // Mounts pair a target prefix with a folder and are tried in list order. /index.html is served
  // from pages because pages comes before root_. /deck/data/Slide1.swf is not in pages, so the
  // search falls through to root_.
  const std::vector<Mount> mounts = {{"/ruffle/", root_ / "ruffle"}, {"/", pages}, {"/", root_}};
  struct Case {
    const char* target;
    int status;
    fs::path file;
  };
  const Case cases[] = {
      {"/deck/player.html", 200, pages / "deck" / "player.html"},
      {"/deck/data/Slide1.swf", 200, root_ / "deck" / "data" / "Slide1.swf"},
      {"/index.html", 200, pages / "index.html"},
      {"/ruffle/core.wasm", 200, root_ / "ruffle" / "core.wasm"},
      {"/ruffle/../index.html", 404, {}},
      {"/ruffle/%2e%2e/index.html", 404, {}},
      {"/outside/secret.txt", 403, {}},
      {"/nothing.html", 404, {}},
      {"nothing.html", 400, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const ResolvedRequest resolved = resolveAcrossMounts(mounts, c.target);
    EXPECT_EQ(resolved.status, c.status);
    // Only a 200 answer names a file, so the file is checked only then.
    if (c.status == 200) EXPECT_EQ(resolved.file, fs::canonical(c.file));
  }
}

TEST(MimeTypes, ByExtensionWhateverItsCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"core.wasm", "application/wasm"},
      {"Slide1.swf", "application/x-shockwave-flash"},
      {"PLAYER.SWF", "application/x-shockwave-flash"},
      {"ruffle.js", "text/javascript; charset=utf-8"},
      {"index.html", "text/html; charset=utf-8"},
      {"swfs.xml", "application/xml"},
      {"sound.mp3", "audio/mpeg"},
      {"logo.png", "image/png"},
      {"Data.dat", "application/octet-stream"},
      {"noextension", "application/octet-stream"},
  };
  // The extension decides the type whatever its case. An unknown extension, or none at all, gives
  // application/octet-stream.
  for (const auto& [file, type] : cases) EXPECT_EQ(mimeTypeOf(file), type) << file;
}

// The file bytes an answer would send.
std::string fileBytesOf(HttpAnswer& answer) {
  // Up to answer.length bytes are read from the answer's file stream, and the string is then cut
  // to what was actually read. An answer of length 0, such as one for HEAD or a refusal, gives an
  // empty string.
  std::string bytes(static_cast<size_t>(answer.length), '\0');
  answer.file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(answer.file.gcount()));
  return bytes;
}

// answerRequest compares the Host field against this port. Hosts naming :8080, or no port at all,
// count as local.
constexpr std::uint16_t kPort = 8080;

TEST_F(ServedFolder, ResponsesCarryStatusTypeAndLength) {
  // There is a single mount at "/". The head is passed without its closing empty line.
  HttpAnswer get = answerRequest({{"/", root_}}, "GET /ruffle/core.wasm HTTP/1.1\r\nHost: 127.0.0.1:8080", kPort);
  EXPECT_EQ(get.head.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << get.head;
  EXPECT_NE(get.head.find("Content-Type: application/wasm\r\n"), std::string::npos);
  EXPECT_NE(get.head.find("Content-Length: 4\r\n"), std::string::npos);
  // The head ends with its empty line. The file bytes are not part of it and come from the file
  // stream instead.
  EXPECT_EQ(get.head.substr(get.head.size() - 4), "\r\n\r\n");
  EXPECT_EQ(fileBytesOf(get), std::string("\0asm", 4));

  const HttpAnswer headOnly = answerRequest({{"/", root_}}, "HEAD /index.html HTTP/1.1\r\nHost: localhost", kPort);
  // HEAD reports the file's length, which is 12 bytes for "<p>index</p>", but sets length 0 and
  // leaves body empty, so nothing from the file is sent.
  EXPECT_NE(headOnly.head.find("Content-Length: 12\r\n"), std::string::npos);
  EXPECT_EQ(headOnly.length, 0u);
  EXPECT_TRUE(headOnly.body.empty());

  struct Case {
    const char* request;
    const char* statusLine;
  };
  // The Host field is checked before the method: a POST with a foreign Host gets 403, not 405. A
  // request with no Host, or with two Host fields, gets 400.
  const Case refusals[] = {
      {"POST /index.html HTTP/1.1\r\nHost: 127.0.0.1", "HTTP/1.1 405 "},
      {"DELETE /index.html HTTP/1.1\r\nHost: 127.0.0.1", "HTTP/1.1 405 "},
      {"GET", "HTTP/1.1 400 "},
      {"GET /../secret.txt HTTP/1.1\r\nHost: 127.0.0.1", "HTTP/1.1 404 "},
      {"GET /outside/secret.txt HTTP/1.1\r\nHost: 127.0.0.1", "HTTP/1.1 403 "},
      {"GET /.env HTTP/1.1\r\nHost: 127.0.0.1", "HTTP/1.1 404 "},
      // A page of another site whose name now leads to 127.0.0.1 (DNS rebinding).
      {"GET /index.html HTTP/1.1\r\nHost: attacker.example:8080", "HTTP/1.1 403 "},
      {"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:9999", "HTTP/1.1 403 "},
      {"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1.attacker.example", "HTTP/1.1 403 "},
      {"POST /index.html HTTP/1.1\r\nHost: attacker.example", "HTTP/1.1 403 "},
      {"GET /index.html HTTP/1.1", "HTTP/1.1 400 "},
      {"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: attacker.example", "HTTP/1.1 400 "},
  };
  for (const Case& c : refusals) {
    const HttpAnswer answer = answerRequest({{"/", root_}}, c.request, kPort);
    EXPECT_EQ(answer.head.rfind(c.statusLine, 0), 0u) << c.request << " -> " << answer.head;
    // No refusal sends file bytes, and neither its head nor its body carries any text of the
    // secret files.
    EXPECT_EQ(answer.length, 0u) << c.request;
    EXPECT_EQ((answer.head + answer.body).find("secret"), std::string::npos) << c.request;
  }
  const HttpAnswer post = answerRequest({{"/", root_}}, "POST / HTTP/1.1\r\nHost: 127.0.0.1", kPort);
  // A 405 answer lists the methods that are accepted.
  EXPECT_NE(post.head.find("\r\nAllow: GET, HEAD\r\n"), std::string::npos) << post.head;
}

TEST_F(ServedFolder, RangesGiveThePartAskedFor) {
  writeFile(root_ / "digits.txt", "0123456789");
  struct Case {
    const char* range;
    int status;
    const char* bytes;        // sent from the file
    const char* contentRange; // expected field, or nullptr for none
  };
  const Case cases[] = {
      {"bytes=2-5", 206, "2345", "bytes 2-5/10"},
      {"bytes=7-", 206, "789", "bytes 7-9/10"},
      {"bytes=-3", 206, "789", "bytes 7-9/10"},
      {"bytes=8-100", 206, "89", "bytes 8-9/10"},
      {"bytes=-20", 206, "0123456789", "bytes 0-9/10"},
      {"bytes=0-0", 206, "0", "bytes 0-0/10"},
      {"bytes=10-", 416, "", "bytes */10"},
      {"bytes=99-200", 416, "", "bytes */10"},
      {"bytes=-0", 416, "", "bytes */10"},
      {"bytes=0-1,4-5", 200, "0123456789", nullptr}, // several parts: the whole is a valid answer
      {"bytes=5-2", 200, "0123456789", nullptr},
      {"lines=1-2", 200, "0123456789", nullptr},
      {"bytes=x-2", 200, "0123456789", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    HttpAnswer answer = answerRequest(
        {{"/", root_}}, std::string("GET /digits.txt HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nRange: ") + c.range, kPort);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.head.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0), 0u) << answer.head;
    EXPECT_EQ(fileBytesOf(answer), c.bytes);
    // A 416 answer's Content-Length is not checked here.
    if (c.status != 416) {
      EXPECT_NE(answer.head.find("Content-Length: " + std::to_string(std::string(c.bytes).size()) + "\r\n"),
                std::string::npos) << answer.head;
    }
    const std::string contentRange = c.contentRange ? std::string("Content-Range: ") + c.contentRange + "\r\n"
                                                    : std::string();
    // When no Content-Range is expected, the check is that the head carries no Content-Range field
    // at all.
    EXPECT_EQ(answer.head.find(c.contentRange ? contentRange : "Content-Range:") != std::string::npos,
              c.contentRange != nullptr) << answer.head;
  }
}

TEST_F(ServedFolder, ServesOverLoopbackOnly) {
  ensureApplication();
  LocalHttpServer server(root_);
  // Port 0 lets the system pick a free port, which port() then reports. The server binds only to
  // the loopback address.
  server.listen(0);
  EXPECT_EQ(server.address(), "127.0.0.1");
  ASSERT_NE(server.port(), 0);
  EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");

  // fetch sends the raw text over a loopback connection and returns everything received, head and
  // body together.
  const std::string wasm = fetch(server.port(), "GET /ruffle/core.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(wasm.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << wasm;
  EXPECT_NE(wasm.find("Content-Type: application/wasm"), std::string::npos);

  const std::string traversal = fetch(server.port(), "GET /%2e%2e/secret.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(traversal.rfind("HTTP/1.1 404 ", 0), 0u) << traversal;
  const std::string link = fetch(server.port(), "GET /outside/secret.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(link.rfind("HTTP/1.1 403 ", 0), 0u) << link;
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
  const std::string dotFile = fetch(server.port(), "GET /.git/config HTTP/1.1\r\n" + host + "\r\n");
  EXPECT_EQ(dotFile.rfind("HTTP/1.1 404 ", 0), 0u) << dotFile;
  const std::string foreign = fetch(server.port(), "GET /index.html HTTP/1.1\r\nHost: attacker.example:" +
                                                       std::to_string(server.port()) + "\r\n\r\n");
  EXPECT_EQ(foreign.rfind("HTTP/1.1 403 ", 0), 0u) << foreign;
  EXPECT_EQ(foreign.find("<p>index</p>"), std::string::npos);

  // Some clients end their lines with a bare LF.
  const std::string bareLf = fetch(server.port(), "GET /index.html HTTP/1.1\nHost: localhost:" +
                                                      std::to_string(server.port()) + "\n\n");
  EXPECT_EQ(bareLf.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << bareLf;
  EXPECT_EQ(bodyOf(bareLf), "<p>index</p>");

  // A head that never ends is cut off rather than buffered without bound.
  const std::string endless = fetch(server.port(), "GET /" + std::string(40000, 'a'));
  // The answer is a 400 status line, not a wait for more data.
  EXPECT_EQ(endless.rfind("HTTP/1.1 400 ", 0), 0u) << endless.substr(0, 100);
}

TEST_F(ServedFolder, RefusesAMissingFolderOrAFile) {
  ensureApplication();
  const std::pair<fs::path, const char*> cases[] = {
      {base_ / "no_such_folder", "the folder does not exist"},
      {root_ / "index.html", "not a folder"},
  };
  for (const auto& [folder, reason] : cases) {
    // The folder is checked when listen is called, not in the constructor, so only listen sits
    // inside the try.
    LocalHttpServer server(folder);
    try {
      server.listen(0);
      ADD_FAILURE() << folder << " was served";
    } catch (const std::runtime_error& error) {
      // The message must name the folder, then ": ", then the reason.
      EXPECT_NE(std::string(error.what()).find(folder.string() + ": " + reason), std::string::npos) << error.what();
    }
  }
}

} // namespace
} // namespace movelle::platform
