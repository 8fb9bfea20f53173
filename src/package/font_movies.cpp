/*
 * Writes one compressed font movie per device font face into a folder and returns the page's font
 * settings and the faces that failed. writeFontMovies gathers the faces and the character set and
 * names each file with fontMovieFileName. For each face it builds a FaceGlyphSource over the
 * installed font, and fontMovieBytes reads outlines and advances from it. A face whose font cannot
 * be opened goes into the problems list instead of stopping the run.
 */
#include "package/font_movies.h"

#include "platform/safe_output_file.h"
#include "platform/system_font_reader.h"
#include "swf/movie/flash_font.h"
#include "swf/movie/flash_movie.h"

#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace movelle::package {

namespace fs = std::filesystem;

namespace {

// The families Ruffle uses for "_sans", "_serif", "_typewriter" and for fonts it has no movie of.
const DeviceFontFace kSansDefault{"Arial", false, false};
const DeviceFontFace kSerifDefault{"Times New Roman", false, false};
const DeviceFontFace kTypewriterDefault{"Courier New", false, false};

// East Asian characters the face's own font lacks come from here.
constexpr const char* kEastAsianFamily = "Noto Sans CJK JP";

// The face's font, with the East Asian font behind it for characters outside the Western set.
// Both are read in the same 1024-unit em square, so outlines and advances mix.
class FaceGlyphSource final : public swf::GlyphSource {
public:
  // The primary font is opened here, so a missing font throws platform::FontError out of the
  // constructor, and writeFontMovies records that as a problem.
  explicit FaceGlyphSource(const DeviceFontFace& face)
      : face_(face), primary_(platform::FontRequest{face.family, face.bold, face.italic}) {}

  swf::FontMetrics metrics() const override { return primary_.metrics(); }
  std::optional<swf::GlyphOutline> glyph(char32_t code) override {
    if (auto outline = primary_.glyph(code)) return outline;
    if (swf::GlyphSource* fallback = eastAsian(code)) return fallback->glyph(code);
    return std::nullopt;
  }
  std::optional<std::int32_t> advance(char32_t code) override {
    if (auto width = primary_.advance(code)) return width;
    if (swf::GlyphSource* fallback = eastAsian(code)) return fallback->advance(code);
    return std::nullopt;
  }
  // Kerning comes only from the primary font, even for pairs whose glyphs came from the fallback.
  std::int32_t kerning(char32_t left, char32_t right) override { return primary_.kerning(left, right); }

private:
  // Codes below U+2E80 never use the fallback. The fallback reader is opened on the first request
  // only. If that throws FontError, eastAsianMissing_ makes every later call return nullptr
  // without trying again.
  swf::GlyphSource* eastAsian(char32_t code) {
    if (code < 0x2E80) return nullptr;
    if (!eastAsian_) {
      try {
        eastAsian_ = std::make_unique<platform::SystemFontReader>(
            platform::FontRequest{kEastAsianFamily, face_.bold, face_.italic});
      } catch (const platform::FontError&) {
        eastAsianMissing_ = true;
      }
    }
    return eastAsianMissing_ ? nullptr : eastAsian_.get();
  }

  DeviceFontFace face_;
  platform::SystemFontReader primary_;
  std::unique_ptr<platform::SystemFontReader> eastAsian_;
  bool eastAsianMissing_ = false;
};

} // namespace

std::set<char32_t> westernCharacters() {
  std::set<char32_t> characters;
  for (char32_t c = 0x20; c <= 0x7E; ++c) characters.insert(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) characters.insert(c);
  for (char32_t c = 0x2000; c <= 0x206F; ++c) characters.insert(c);
  characters.insert(0x20AC); // euro sign
  return characters;
}

std::string fontMovieFileName(const DeviceFontFace& face) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name;
  for (unsigned char c : face.family) {
    // Each byte of a non-ASCII UTF-8 family becomes two lower-case hex digits, e.g. 0xC3 gives
    // "c3".
    if (c >= 0x80) name += {kHex[c >> 4], kHex[c & 15]};
    else name.push_back(std::isalnum(c) || c == '-' ? static_cast<char>(c) : '_');
  }
  // Example: "Times New Roman" with bold and italic set becomes "Times_New_Roman-BoldItalic.swf";
  // a regular face gets no suffix.
  if (face.bold || face.italic) name += std::string("-") + (face.bold ? "Bold" : "") + (face.italic ? "Italic" : "");
  return name + ".swf";
}

std::vector<uint8_t> fontMovieBytes(const DeviceFontFace& face, const std::set<char32_t>& characters,
                                    swf::GlyphSource& source) {
  swf::TFlashMovie movie(0, 0, 1, 1, 12.0f, true);
  movie.SetVersion(8);
  movie.SetCompressed(true);
  auto& font = movie.AddIdentified(std::make_unique<swf::TFlashFont>(&source, false, face.family, face.bold,
                                                                    face.italic, 12));
  font.SetCharset(1); // Unicode codes
  font.SetLayout(true);
  // Only characters the source gives an advance for are added, so characters that neither font has
  // are left out rather than failing the movie.
  for (char32_t c : characters)
    if (source.advance(c)) font.AddChar(c);
  font.BuildGlyphs();
  return movie.SaveToBytes();
}

FontMoviesResult writeFontMovies(const DeviceFontUse& use, const fs::path& fontFolder, const std::string& urlPrefix) {
  FontMoviesResult result;
  std::error_code ec;
  fs::create_directories(fontFolder, ec);
  if (ec) throw std::runtime_error(fontFolder.string() + ": the font folder could not be made: " + ec.message());

  std::set<char32_t> characters = westernCharacters();
  // The western set is always included, merged with every character the slides use; the set keeps
  // them sorted and without duplicates.
  characters.insert(use.characters.begin(), use.characters.end());
  // Texts naming "_sans", "_serif" or "_typewriter" are drawn in the default families, in the
  // style they ask for.
  std::set<DeviceFontFace> faces{kSansDefault, kSerifDefault, kTypewriterDefault};
  // The face is taken by value so a generic name can be rewritten while its bold and italic flags
  // stay, e.g. bold "_serif" becomes bold "Times New Roman".
  for (DeviceFontFace face : use.faces) {
    if (face.family == "_sans") face.family = kSansDefault.family;
    else if (face.family == "_serif") face.family = kSerifDefault.family;
    else if (face.family == "_typewriter") face.family = kTypewriterDefault.family;
    faces.insert(face);
  }

  std::set<std::string> written;
  for (const DeviceFontFace& face : faces) {
    const std::string fileName = fontMovieFileName(face);
    // Two families that differ only in characters the file name cannot hold share one movie.
    if (!written.insert(fileName).second) continue;
    try {
      FaceGlyphSource source(face);
      // Only FontError is caught here; failures to write the file leave this function as
      // exceptions.
      platform::writeFileInFolder(fontFolder, fileName, fontMovieBytes(face, characters, source));
      result.fonts.sources.push_back(urlPrefix + fileName);
    } catch (const platform::FontError& e) {
      result.problems.push_back(face.family + ": no font movie: " + e.what());
    }
  }
  // The default families are set even when no movie was written, but fontSettings writes nothing
  // at all when sources is empty.
  result.fonts.sans = {kSansDefault.family};
  result.fonts.serif = {kSerifDefault.family};
  result.fonts.typewriter = {kTypewriterDefault.family};
  return result;
}

} // namespace movelle::package
