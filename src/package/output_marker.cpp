/*
 * Turns an output marker into text and back, and reads and writes the marker file of a folder.
 * Writing builds the text with outputMarkerText, writes it to a ".new" file beside the marker and
 * renames that over the marker, so the marker is replaced as a whole. Reading opens the marker
 * without following links and takes it only when it is a regular file of at most kMaxMarkerBytes.
 * It then hands the text to parseOutputMarker, which keeps only entries whose names pass
 * platform::isPlainRelativePath.
 */
#include "package/output_marker.h"

#include "platform/remove_below.h"
#include "platform/safe_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace movelle::package {

namespace {

constexpr const char* kFormatLine = "movelle-output 1";
// A marker lists what one run wrote; anything far larger is not one of ours.
constexpr std::size_t kMaxMarkerBytes = 64u << 20;

// '%' is escaped too, so that decoding is unambiguous: the name "a%0A" is written "a%250A" and
// reads back as "a%0A", not as a line break.
std::string escapeMarkedName(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '%')
      out += "%25";
    else if (c == '\n')
      out += "%0A";
    else if (c == '\r')
      out += "%0D";
    else
      out += c;
  }
  return out;
}

std::string unescapeMarkedName(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the three codes escapeMarkedName writes are decoded. Any other '%', and a '%' with
    // fewer than two characters after it, is kept as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const std::string code = text.substr(i + 1, 2);
      if (code == "25" || code == "0A" || code == "0D") {
        out += code == "25" ? '%' : code == "0A" ? '\n' : '\r';
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::optional<std::string> readSmallRegularFile(const std::filesystem::path& file) {
  // O_NOFOLLOW makes the open fail on a link, so a link in the marker's place reads as no marker.
  // O_NONBLOCK keeps the open from waiting on a FIFO, which fstat then turns away as not regular.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat facts {};
  std::optional<std::string> text;
  // Type and size are checked on the open descriptor, so the file checked is the one read.
  if (::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode) && static_cast<std::uint64_t>(facts.st_size) <= kMaxMarkerBytes) {
    std::string bytes(static_cast<std::size_t>(facts.st_size), '\0');
    std::size_t got = 0;
    // Reads until the size taken from fstat is reached, retrying on EINTR. A read error or an
    // early end of file ends the loop, and the text is cut to what was read.
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    text = std::move(bytes);
  }
  ::close(fd);
  return text;
}

} // namespace

std::string outputMarkerText(const OutputMarker& marker) {
  // The two '#' lines are comments that parseOutputMarker skips, so the format line is still the
  // first line it looks at.
  std::string text = "# Written by Movelle Studio: the files and folders this program wrote here. The next conversion\n"
                     "# into this folder removes what is listed and nothing else.\n";
  text += kFormatLine;
  text += "\nversion " + marker.programVersion + "\n";
  for (const MarkedEntry& entry : marker.entries)
    text += std::string(entry.folder ? "d " : "f ") + escapeMarkedName(entry.relativePath) + "\n";
  return text;
}

std::optional<OutputMarker> parseOutputMarker(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  bool formatSeen = false;
  OutputMarker marker;
  while (std::getline(lines, line)) {
    // A trailing CR is dropped, so a marker saved with CRLF line ends still parses.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    // The first line that is neither blank nor a comment must be the format line exactly, or the
    // whole text is rejected and none of its entries are returned.
    if (!formatSeen) {
      if (line != kFormatLine) return std::nullopt;
      formatSeen = true;
    } else if (line.rfind("version ", 0) == 0) {
      marker.programVersion = line.substr(8);
    } else if (line.size() > 2 && (line[0] == 'f' || line[0] == 'd') && line[1] == ' ') {
      MarkedEntry entry{unescapeMarkedName(line.substr(2)), line[0] == 'd'};
      // A name that is not a plain relative path is dropped on its own; the rest of the marker
      // still counts.
      if (platform::isPlainRelativePath(entry.relativePath)) marker.entries.push_back(std::move(entry));
    }
  }
  // Empty text, or text of comments only, has no format line and gives nothing.
  if (!formatSeen) return std::nullopt;
  return marker;
}

std::optional<OutputMarker> readOutputMarker(const std::filesystem::path& folder) {
  const std::optional<std::string> text = readSmallRegularFile(folder / kOutputMarkerName);
  if (!text) return std::nullopt;
  return parseOutputMarker(*text);
}

void writeOutputMarker(const std::filesystem::path& folder, const OutputMarker& marker) {
  const std::string text = outputMarkerText(marker);
  const std::string staged = std::string(kOutputMarkerName) + ".new";
  platform::writeFileInFolder(folder, staged, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  std::error_code ec;
  // POSIX rename replaces the old marker in one step. On failure the error names the marker, not
  // the staged file.
  std::filesystem::rename(folder / staged, folder / kOutputMarkerName, ec);
  if (ec) throw std::runtime_error("cannot write " + (folder / kOutputMarkerName).string() + ": " + ec.message());
}

} // namespace movelle::package
