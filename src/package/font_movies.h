// Font movies for Ruffle, which has no system fonts: one small movie per device font face the
// slides name, holding a DefineFont2 under that name with the outlines of the installed font
// that stands in for it (Liberation for Arial, Times New Roman and Courier New, Carlito for
// Calibri, Caladea for Cambria, DejaVu for the rest; Noto CJK for East Asian characters). The
// pages hand them to Ruffle as font sources, so device-font text keeps its face, width and style.
#pragma once

#include "package/device_font_use.h"
#include "package/html_pages.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace movelle::swf {
class GlyphSource;
}

namespace movelle::package {

// Latin, Latin-1 and general punctuation (with the euro sign): always in a font movie, so text
// the player sets at run time in these scripts has its glyphs. Other characters (East Asian
// ones above all) are written only when the slides use them.
std::set<char32_t> westernCharacters();

// The file name of a face's movie: the family with ASCII letters, digits and '-' kept, other
// ASCII characters written as '_' and the bytes of other characters in hexadecimal, then "-Bold", "-Italic" or "-BoldItalic", then ".swf".
std::string fontMovieFileName(const DeviceFontFace& face);

// The movie of one face: a DefineFont2 named after the face, with its bold and italic flags, the
// outlines, advances and layout of every character in `characters` that `source` has.
std::vector<uint8_t> fontMovieBytes(const DeviceFontFace& face, const std::set<char32_t>& characters,
                                    swf::GlyphSource& source);

struct FontMoviesResult {
  RuffleFonts fonts;                 // for the page's Ruffle configuration
  std::vector<std::string> problems; // faces without a movie, with the reason
};

// Writes the movies of every face in `use` (and the regular faces the defaults name: Arial,
// Times New Roman, Courier New; the generic "_sans", "_serif" and "_typewriter" faces become
// those families in their style) into `fontFolder`, replacing older ones. The page's font sources
// are `urlPrefix` (relative to the page, e.g. "fonts/") and the file names. Throws
// std::runtime_error naming the file or folder it cannot write.
FontMoviesResult writeFontMovies(const DeviceFontUse& use, const std::filesystem::path& fontFolder,
                            const std::string& urlPrefix);

} // namespace movelle::package
