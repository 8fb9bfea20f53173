#include "automation/text_measurer.h"

#include "automation/automation_text_words.h"
#include "platform/system_font_reader.h"
#include "text/symbol_fonts.h"
#include "text/utf.h"

#include <algorithm>
#include <array>
#include <optional>

namespace movelle::platform {

namespace {

constexpr int kEmSize = 2048;
// Fonts asked for, in order, for characters the requested font lacks.
constexpr std::array<const char*, 3> kFallbackFamilies{"DejaVu Sans", "Noto Sans CJK JP", "Noto Serif CJK JP"};
// The least line height at single spacing, for the size (also a font that cannot be read).
constexpr float kPlainLineHeight = 1.2f;

// The Unicode characters of UTF-16 text. Unlike text::utf16ToCodePoints, an unpaired surrogate
// stands for itself: the layout measures edges one UTF-16 unit at a time, so the halves of a pair
// come here alone, and as replacement characters each would add a whole glyph's advance.
std::vector<char32_t> codePoints(const std::u16string& text) {
  std::vector<char32_t> codes;
  codes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      codes.push_back(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      codes.push_back(c);
    }
  }
  return codes;
}

bool isZeroWidth(char32_t c) { return c == u'\r' || c == u'\n' || c == u'\v' || c == 0x200B || c == 0xFEFF; }

} // namespace

struct SystemTextMeasurer::Face {
  std::unique_ptr<SystemFontReader> reader; // null when no font could be opened
  std::unordered_map<char32_t, std::optional<float>> advances; // in ems; nothing when the font lacks it
  float lineHeight = kPlainLineHeight;                          // in ems

  explicit Face(std::unique_ptr<SystemFontReader> opened) : reader(std::move(opened)) {
    if (!reader) return;
    const swf::FontMetrics metrics = reader->metrics();
    if (metrics.emSize > 0 && metrics.ascent + metrics.descent > 0)
      lineHeight = std::max(kPlainLineHeight, float(metrics.ascent + metrics.descent) / float(metrics.emSize));
  }

  std::optional<float> advance(char32_t code) {
    if (!reader) return std::nullopt;
    const auto found = advances.find(code);
    if (found != advances.end()) return found->second;
    std::optional<float> value;
    if (const auto units = reader->advance(code)) value = float(*units) / float(kEmSize);
    advances.emplace(code, value);
    return value;
  }
};

SystemTextMeasurer::SystemTextMeasurer(Logger logger) : logger_(std::move(logger)) {}
SystemTextMeasurer::~SystemTextMeasurer() = default;

SystemTextMeasurer::Face& SystemTextMeasurer::face(const std::u16string& fontName, bool bold, bool italic) const {
  auto& slot = faces_[{fontName, bold, italic}];
  if (slot) return *slot;
  const std::string family = text::utf16ToUtf8(fontName);
  std::unique_ptr<SystemFontReader> reader;
  std::string replacement;
  try {
    reader = std::make_unique<SystemFontReader>(FontRequest{family, bold, italic}, kEmSize);
    if (reader->choice().substituted) replacement = reader->choice().family;
  } catch (const FontError& error) {
    replacement = std::string("no font (") + error.what() + ")";
  }
  if (!replacement.empty() && logger_ && std::find(reported_.begin(), reported_.end(), family) == reported_.end()) {
    reported_.push_back(family);
    logger_("font \"" + family + "\" is replaced by \"" + replacement + "\" for measuring text");
  }
  slot = std::make_unique<Face>(std::move(reader));
  return *slot;
}

SystemTextMeasurer::Face* SystemTextMeasurer::fallbackFace(size_t index, bool bold, bool italic) const {
  auto& slot = fallbacks_[{index, bold, italic}];
  if (!slot) {
    std::unique_ptr<SystemFontReader> reader;
    try {
      reader = std::make_unique<SystemFontReader>(FontRequest{kFallbackFamilies[index], bold, italic}, kEmSize);
    } catch (const FontError&) {
      // Measured without this fallback.
    }
    slot = std::make_unique<Face>(std::move(reader));
  }
  return slot.get();
}

float SystemTextMeasurer::advance(Face& requested, char32_t code, bool bold, bool italic) const {
  if (isZeroWidth(code)) return 0;
  if (const auto value = requested.advance(code)) return *value;
  for (size_t i = 0; i < kFallbackFamilies.size(); ++i)
    if (const auto value = fallbackFace(i, bold, italic)->advance(code)) return *value;
  return code <= 0xFFFF && automation::IsEastAsianBreakable(static_cast<char16_t>(code)) ? 1.0f : 0.5f;
}

float SystemTextMeasurer::Width(const std::u16string& text, const std::u16string& fontName, float size, bool bold,
                                bool italic) const {
  // A symbol font's characters are measured as the characters they show, in the stand-in font.
  const bool symbols = text::isSymbolFont(fontName);
  Face& requested = face(text::drawingFontOf(fontName), bold, italic);
  float ems = 0;
  for (const char32_t code : codePoints(symbols ? text::symbolFontText(fontName, text) : text))
    ems += advance(requested, code, bold, italic);
  return ems * size;
}

std::string SystemTextMeasurer::FamilyOf(const std::u16string& fontName, bool bold, bool italic) const {
  const Face& chosen = face(text::drawingFontOf(fontName), bold, italic);
  return chosen.reader ? chosen.reader->choice().family : std::string();
}

float SystemTextMeasurer::LineHeight(const std::u16string& fontName, float size) const {
  return face(text::drawingFontOf(fontName), false, false).lineHeight * size;
}

} // namespace movelle::platform
