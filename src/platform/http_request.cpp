/*
 * Parses a request head in stages: requestHeadEnd finds where the buffered bytes form a complete
 * head, parseRequestHead splits that head into lines and then into a request line and lower-cased
 * fields, and isLocalHost and parseByteRange each read one field value from the result. The
 * helpers work on views of the caller's text, and only the parsed parts are copied into owned
 * strings. Malformed input gives nullopt or a Whole range, never an exception.
 */
#include "platform/http_request.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace movelle::platform {
namespace {

std::string_view trimHttpSpace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  // Each char is cast to unsigned char so that std::tolower stays defined for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool allDigits(std::string_view text) {
  // An empty text is not a number, so "localhost:" or "bytes=-" is refused rather than read as 0.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A decimal number; one too large for uintmax_t saturates, which no file size reaches.
std::uintmax_t saturatingNumber(std::string_view digits) {
  constexpr auto kMax = std::numeric_limits<std::uintmax_t>::max();
  std::uintmax_t value = 0;
  for (const char c : digits) {
    const auto digit = static_cast<std::uintmax_t>(c - '0');
    // Checked before multiplying: value * 10 + digit would exceed kMax exactly when value > (kMax
    // - digit) / 10, so the result never wraps to a small number that could match a port or a
    // size.
    if (value > (kMax - digit) / 10) return kMax;
    value = value * 10 + digit;
  }
  return value;
}

// Splits a head into lines, each without its CR LF or bare LF.
std::vector<std::string_view> headLines(std::string_view head) {
  std::vector<std::string_view> lines;
  while (!head.empty()) {
    const std::size_t newline = head.find('\n');
    std::string_view line = head.substr(0, newline);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // A last piece with no LF is kept as a line; a head ending in LF leaves nothing after it, so
    // no extra empty line is added.
    if (newline == std::string_view::npos) break;
    head.remove_prefix(newline + 1);
  }
  return lines;
}

} // namespace

std::optional<std::size_t> requestHeadEnd(std::string_view buffered) {
  // Clients may send empty lines before the request line; only an empty line after it ends the head.
  std::size_t lineStart = buffered.find_first_not_of("\r\n");
  // Only line breaks so far: the head has not started.
  if (lineStart == std::string_view::npos) return std::nullopt;
  // Each pass takes the text from lineStart up to the next LF. Example: "\r\nGET /
  // HTTP/1.1\r\n\r\n" starts at 2, the request line runs to the LF at 17, the next line is "\r"
  // ending at 19, and 20 is returned.
  for (std::size_t newline; (newline = buffered.find('\n', lineStart)) != std::string_view::npos;) {
    const std::string_view line = buffered.substr(lineStart, newline - lineStart);
    if (line.empty() || line == "\r") return newline + 1;
    lineStart = newline + 1;
  }
  return std::nullopt;
}

std::vector<std::string_view> RequestHead::values(std::string_view name) const {
  std::vector<std::string_view> found;
  for (const auto& [fieldName, value] : fields)
    if (fieldName == name) found.push_back(value);
  return found;
}

std::optional<RequestHead> parseRequestHead(std::string_view head) {
  std::vector<std::string_view> lines = headLines(head);
  // Leading empty lines are skipped here too, as in requestHeadEnd.
  auto line = std::find_if(lines.begin(), lines.end(), [](std::string_view l) { return !l.empty(); });
  if (line == lines.end()) return std::nullopt;

  RequestHead request;
  const std::string_view requestLine = *line;
  const std::size_t firstSpace = requestLine.find(' ');
  // With no first space the search starts at npos and finds nothing, so a one-word line is
  // refused; a third space, as in "GET /a b HTTP/1.1", is refused as well.
  const std::size_t secondSpace = requestLine.find(' ', firstSpace == std::string_view::npos ? firstSpace : firstSpace + 1);
  if (secondSpace == std::string_view::npos || requestLine.find(' ', secondSpace + 1) != std::string_view::npos)
    return std::nullopt;
  request.method = requestLine.substr(0, firstSpace);
  request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  request.version = requestLine.substr(secondSpace + 1);
  // Two spaces in a row leave an empty method or target and are refused here.
  if (request.method.empty() || request.target.empty() || !request.version.starts_with("HTTP/1."))
    return std::nullopt;

  // Fields end at the first empty line; anything after it is ignored.
  for (++line; line != lines.end() && !line->empty(); ++line) {
    // A line starting with white space continues the previous field (obsolete folding): refused,
    // as two parsers could read it differently.
    if (line->front() == ' ' || line->front() == '\t') return std::nullopt;
    const std::size_t colon = line->find(':');
    if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
    const std::string_view name = line->substr(0, colon);
    // White space between the name and its colon is refused.
    if (name.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
    request.fields.emplace_back(lowerAscii(name), std::string(trimHttpSpace(line->substr(colon + 1))));
  }
  return request;
}

bool isLocalHost(std::string_view host, std::uint16_t port) {
  std::string_view name = host;
  const std::size_t colon = host.rfind(':');
  if (colon != std::string_view::npos) {
    const std::string_view portText = host.substr(colon + 1);
    // The port must be all digits and equal to `port`; saturation keeps a huge number from
    // wrapping onto it. The last colon is taken, so "[::1]" fails the digit check and is refused.
    if (!allDigits(portText) || saturatingNumber(portText) != port) return false;
    name = host.substr(0, colon);
  }
  // The numeric name must match exactly, localhost in any case; a trailing dot or any other alias
  // fails.
  return name == "127.0.0.1" || lowerAscii(name) == "localhost";
}

ByteRange parseByteRange(std::optional<std::string_view> header, std::uintmax_t size) {
  if (!header) return {};
  std::string_view rangeText = trimHttpSpace(*header);
  constexpr std::string_view kUnit = "bytes=";
  // The unit is matched in any case.
  if (lowerAscii(rangeText.substr(0, kUnit.size())) != kUnit) return {};
  rangeText = trimHttpSpace(rangeText.substr(kUnit.size()));
  const std::size_t dash = rangeText.find('-');
  if (dash == std::string_view::npos || rangeText.find(',') != std::string_view::npos) return {};
  const std::string_view firstText = trimHttpSpace(rangeText.substr(0, dash));
  const std::string_view lastText = trimHttpSpace(rangeText.substr(dash + 1));

  if (firstText.empty()) { // "-N": the last N bytes
    if (!allDigits(lastText)) return {};
    // With size 1000: "-500" gives first 500 and length 500; "-5000" is clamped to the whole file
    // as a Part from 0; "-0", or any suffix of an empty file, is Unsatisfiable.
    const std::uintmax_t count = std::min(saturatingNumber(lastText), size);
    if (count == 0) return {ByteRange::Kind::Unsatisfiable};
    return {ByteRange::Kind::Part, size - count, count};
  }
  if (!allDigits(firstText) || (!lastText.empty() && !allDigits(lastText))) return {};
  const std::uintmax_t first = saturatingNumber(firstText);
  // An open end ("500-") takes the maximum and is clamped to the last byte below: with size 1000
  // it gives first 500, length 500.
  const std::uintmax_t last = lastText.empty() ? std::numeric_limits<std::uintmax_t>::max() : saturatingNumber(lastText);
  // A reversed range is malformed, so the whole file is sent.
  if (last < first) return {};
  // Checked before size - 1 is used, so an empty file never reaches it.
  if (first >= size) return {ByteRange::Kind::Unsatisfiable};
  return {ByteRange::Kind::Part, first, std::min(last, size - 1) - first + 1};
}

} // namespace movelle::platform
