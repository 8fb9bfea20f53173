/*
 * Reads SWF movies and gathers the device fonts they use (font definitions with no edge records)
 * and the characters that may be shown in them. collectDeviceFonts parses the tags without
 * actions; addTags walks them and their nested tags; addFontTag and addCharacters add into the
 * caller's DeviceFontUse under its size bounds. presentationMovies lists the movie files to feed
 * it.
 */
#include "package/device_font_use.h"

#include "swf/format/swf_reader.h"
#include "text/code_page.h"
#include "text/utf.h"

#include <algorithm>
#include <system_error>

namespace movelle::package {

namespace fs = std::filesystem;

namespace {

void addCharacters(std::u16string_view text, DeviceFontUse& use) {
  for (char16_t c : text) {
    // Once the cap is reached, later characters are dropped, even ones already in the set.
    if (use.characters.size() >= kMaxDeviceFontCharacters) return;
    // Control characters and surrogate halves have no glyph of their own.
    if (c >= 0x20 && (c < 0xD800 || c >= 0xE000)) use.characters.insert(c);
  }
}

// Strings of version 6 movies on are UTF-8; older ones are in the Windows code page.
std::u16string decodeMovieString(const std::string& text, int version) {
  // Movies before version 6 are read with the code page of charset 0.
  return text::decodeCodePage(text, version >= 6 ? "UTF-8" : text::codePageOfCharset(0));
}

void addFontTag(const swf::TSWFDefineFont2& font, int version, DeviceFontUse& use) {
  // A font with outlines brings its own glyphs; only the others are the player's to supply.
  const bool hasOutlines = std::any_of(font.Glyphs.begin(), font.Glyphs.end(), [](const swf::TSWFGlyphShape& glyph) {
    return std::any_of(glyph.begin(), glyph.end(), [](const swf::TSWFShapeRecord& record) {
      return std::holds_alternative<swf::TSWFStraightEdgeRecord>(record) ||
             std::holds_alternative<swf::TSWFCurvedEdgeRecord>(record);
    });
  });
  if (hasOutlines) return;
  std::string family = font.FontName;
  // Everything from the first NUL on is cut, so a terminated name compares equal to a plain one.
  family.erase(std::find(family.begin(), family.end(), '\0'), family.end());
  if (family.empty() || family.size() > kMaxFontFamilyLength) return;
  // Older names are converted to UTF-8, so every stored family is UTF-8.
  if (version < 6) family = text::utf16ToUtf8(decodeMovieString(family, version));
  if (use.faces.size() < kMaxDeviceFontFaces) use.faces.insert({family, font.Bold, font.Italic});
  std::u16string codes;
  // Wide codes are already UTF-16 units. Otherwise a code above 0xFF is written as a lead byte
  // then a trail byte; for example, 0x8260 gives 0x82, 0x60, decoded as Shift-JIS when the flag is
  // set.
  if (font.WideCodes) {
    codes.assign(font.CodeTable.begin(), font.CodeTable.end());
  } else {
    std::string bytes;
    for (uint16_t code : font.CodeTable) {
      if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
      bytes.push_back(static_cast<char>(code & 0xFF));
    }
    codes = text::decodeCodePage(bytes, text::codePageOfCharset(font.ShiftJIS ? 128 : 0));
  }
  addCharacters(codes, use);
}

void addTags(const std::vector<swf::TSWFTagInfo>& tags, int version, DeviceFontUse& use) {
  for (const swf::TSWFTagInfo& info : tags) {
    if (info.TagObject) {
      // Edit texts add characters only when they have initial text and do not use outlines.
      if (const auto* font = std::get_if<swf::TSWFDefineFont2>(&info.TagObject->AsVariant()))
        addFontTag(*font, version, use);
      else if (const auto* text = std::get_if<swf::TSWFDefineEditText>(&info.TagObject->AsVariant());
               text && text->InitialText && !text->UseOutlines)
        addCharacters(decodeMovieString(*text->InitialText, version), use);
    }
    // Nested tags are walked for every tag, even one without a parsed object.
    addTags(info.SubTags, version, use);
  }
}

} // namespace

void collectDeviceFonts(const fs::path& movie, DeviceFontUse& use) {
  try {
    swf::TSWFStreamReader reader;
    reader.LoadFromFile(movie);
    // Actions are not needed: only font and text tags are looked at.
    reader.ReadBody({.ParseTags = true, .ParseActions = false, .Progress = {}, .OnParseTag = {}});
    addTags(reader.Tags(), reader.Header().Version, use);
  } catch (const std::exception& e) {
    // Characters and faces added before the failure stay in `use`.
    use.problems.push_back(movie.string() + ": " + e.what());
  }
}

std::vector<fs::path> presentationMovies(const fs::path& folder) {
  std::vector<fs::path> movies;
  // A missing "data" folder sets ec, and that folder is skipped.
  for (const fs::path& place : {folder, folder / "data"}) {
    std::error_code ec;
    for (fs::directory_iterator it(place, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& file = it->path();
      std::string extension = file.extension().string();
      std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
      // Links are not followed: only the folder's own files are read.
      if (extension == ".swf" && it->is_regular_file(ec) && !it->is_symlink(ec)) movies.push_back(file);
    }
  }
  // Sorted so the result does not depend on the order of directory iteration.
  std::sort(movies.begin(), movies.end());
  return movies;
}

} // namespace movelle::package
