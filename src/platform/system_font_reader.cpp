/*
 * chooseSystemFont turns a family, bold and italic request into a fontconfig match. It records
 * whether the family was substituted and whether bold or italic must be synthesized.
 * SystemFontReader opens that choice with its own FreeType library and face, held in Face, and
 * serves metrics, advances, kerning and outlines. All of these are converted from font units to
 * the requested em size through Face::scale. Glyphs are loaded unscaled, emboldened or sheared
 * when the choice says so, and decomposed through callbacks into an OutlineBuilder.
 */
#include "platform/system_font_reader.h"

#include "platform/metric_stand_ins.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace movelle::platform {

namespace {

// Slant of synthetic italics: the shear FreeType uses for oblique glyphs (about 12 degrees).
constexpr FT_Fixed kObliqueShear = 0x0366A;

// Byte-wise comparison ignoring ASCII case, so "Arial" matches "ARIAL" but not "Arial ".
bool sameFamilyName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Lets Pattern free fontconfig patterns on every exit path, including the throws below.
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Copies the value into a std::string before the pattern is freed; a missing object or index past
// the last value gives an empty string.
std::string patternString(FcPattern* pattern, const char* object, int index = 0) {
  FcChar8* value = nullptr;
  return FcPatternGetString(pattern, object, index, &value) == FcResultMatch ? reinterpret_cast<char*>(value) : "";
}

int patternInteger(FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// FreeType's decomposition callbacks feed the outline builder.
int moveTo(const FT_Vector* to, void* user) {
  // Returning 0 lets FreeType continue decomposing; a nonzero return would stop it.
  static_cast<swf::OutlineBuilder*>(user)->moveTo(double(to->x), double(to->y));
  return 0;
}
int lineTo(const FT_Vector* to, void* user) {
  static_cast<swf::OutlineBuilder*>(user)->lineTo(double(to->x), double(to->y));
  return 0;
}
// FreeType's conic segments are quadratic Béziers, hence quadTo.
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  static_cast<swf::OutlineBuilder*>(user)->quadTo(double(control->x), double(control->y), double(to->x), double(to->y));
  return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  static_cast<swf::OutlineBuilder*>(user)->cubicTo(double(c1->x), double(c1->y), double(c2->x), double(c2->y),
                                                   double(to->x), double(to->y));
  return 0;
}

} // namespace

// Holds one reader's choice and FreeType state; the destructor frees the face before the library
// that owns it.
struct SystemFontReader::Face {
  FontChoice choice;
  int emSize = 1024;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  double scale = 1; // font units to the em square
  bool cubic = false;
  bool symbolCharmap = false;

  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  // Rounds to the nearest unit: with emSize 1024 and 2048 units per em, scale is 0.5 and 1500
  // units become 750.
  std::int32_t toEm(double fontUnits) const { return static_cast<std::int32_t>(std::lrint(fontUnits * scale)); }
  // Synthetic bold widens strokes and the advance by a 24th of the em, as FreeType does.
  FT_Pos emboldenStrength() const { return face->units_per_EM / 24; }
  // The glyph of a character loaded in font units, or null when there is none.
  FT_GlyphSlot load(char32_t code) const;
  FT_UInt glyphIndex(char32_t code) const {
    // Glyph index 0 means the font has no glyph for the code.
    FT_UInt index = FT_Get_Char_Index(face, code);
    // Symbol fonts place their characters at F000 + the 8-bit code.
    if (!index && symbolCharmap && code < 0x100) index = FT_Get_Char_Index(face, 0xF000 + code);
    return index;
  }
};

FontChoice chooseSystemFont(const FontRequest& request) {
  Pattern pattern(FcPatternCreate());
  if (!pattern) throw FontError("cannot ask fontconfig for a font");
  // With an empty family no name is added, and fontconfig's defaults decide.
  if (!request.family.empty())
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  // Next to the family: its stand-in with the same metrics, ahead of the general fallbacks.
  if (const char* standIn = MetricStandInFor(request.family))
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(standIn));
  // Weight and slant are requested so that fontconfig prefers a real bold or italic face over a
  // synthetic one.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Only outline fonts are asked for, since the reader refuses any other kind.
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Substitution and defaults must be applied to the pattern before FcFontMatch can use it.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  // A match with no file could not be opened, so it counts as no match.
  if (!match || patternString(match.get(), FC_FILE).empty())
    throw FontError("font \"" + request.family + "\": no installed font can stand in for it");

  FontChoice choice;
  choice.requestedFamily = request.family;
  choice.family = patternString(match.get(), FC_FAMILY);
  choice.style = patternString(match.get(), FC_STYLE);
  choice.file = patternString(match.get(), FC_FILE);
  choice.faceIndex = patternInteger(match.get(), FC_INDEX, 0);
  // A font may carry several family names (localised ones among them); any of them counts.
  choice.substituted = true;
  for (int i = 0;; ++i) {
    const std::string name = patternString(match.get(), FC_FAMILY, i);
    if (name.empty()) break;
    if (sameFamilyName(name, request.family)) {
      choice.substituted = false;
      choice.family = name;
    }
  }
  // fontconfig marks the faces it would make bold or slanted itself ("embolden", a shear
  // "matrix"); the file's own weight and slant tell the rest.
  FcBool embolden = FcFalse;
  FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden);
  FcMatrix* matrix = nullptr;
  const bool sheared = FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch && matrix && matrix->xy != 0;
  // For example, a regular-weight face chosen for a bold request is emboldened by the reader.
  choice.syntheticBold =
      request.bold && (embolden || patternInteger(match.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD);
  // A face with its own oblique or italic slant is not slanted again unless fontconfig asks for a
  // shear.
  choice.syntheticItalic =
      request.italic && (sheared || patternInteger(match.get(), FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN);
  return choice;
}

SystemFontReader::SystemFontReader(const FontRequest& request, int emSize)
    : SystemFontReader(chooseSystemFont(request), emSize) {}

SystemFontReader::SystemFontReader(FontChoice choice, int emSize) : face_(std::make_unique<Face>()) {
  Face& f = *face_;
  f.choice = std::move(choice);
  f.emSize = emSize;
  const std::string& file = f.choice.file;
  // The em size is checked first, before any FreeType state is created.
  if (emSize <= 0) throw FontError(file + ": invalid em size " + std::to_string(emSize));
  if (FT_Init_FreeType(&f.library) != 0) throw FontError("cannot start the font engine");
  if (const FT_Error error = FT_New_Face(f.library, file.c_str(), f.choice.faceIndex, &f.face); error != 0)
    throw FontError(file + ": cannot read the font (font engine error " + std::to_string(error) + ")");
  // A zero units_per_EM would make the scale below a division by zero.
  if (!FT_IS_SCALABLE(f.face) || f.face->units_per_EM == 0) throw FontError(file + ": not an outline font");
  // Unicode is preferred; a font with only a Microsoft symbol map is accepted and flagged for
  // glyphIndex.
  if (FT_Select_Charmap(f.face, FT_ENCODING_UNICODE) != 0) {
    if (FT_Select_Charmap(f.face, FT_ENCODING_MS_SYMBOL) != 0) throw FontError(file + ": font has no Unicode character map");
    f.symbolCharmap = true;
  }
  const char* format = FT_Get_Font_Format(f.face);
  // Any named format other than TrueType, such as CFF, counts as cubic; an unknown format does
  // not.
  f.cubic = format && std::strcmp(format, "TrueType") != 0;
  f.scale = double(emSize) / f.face->units_per_EM;
}

SystemFontReader::~SystemFontReader() = default;

const FontChoice& SystemFontReader::choice() const { return face_->choice; }

bool SystemFontReader::hasCubicOutlines() const { return face_->cubic; }

swf::FontMetrics SystemFontReader::metrics() const {
  const Face& f = *face_;
  // FreeType gives the descender as a negative value, so it is negated into a positive depth.
  double ascent = f.face->ascender, descent = -double(f.face->descender);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f.face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  }
  swf::FontMetrics metrics;
  metrics.emSize = f.emSize;
  metrics.ascent = f.toEm(ascent);
  metrics.descent = f.toEm(descent);
  // Leading is how far ascent plus descent exceed the em: 900 and 300 in a 1024 em give 176, and
  // never less than 0.
  metrics.leading = std::max(0, metrics.ascent + metrics.descent - f.emSize);
  return metrics;
}

FT_GlyphSlot SystemFontReader::Face::load(char32_t code) const {
  const FT_UInt index = glyphIndex(code);
  // FT_LOAD_NO_SCALE keeps font units for toEm to convert; a missing glyph or a load failure gives
  // null.
  if (!index || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM) != 0)
    return nullptr;
  // Glyphs that load only as bitmaps have no outline and are treated as missing.
  return face->glyph->format == FT_GLYPH_FORMAT_OUTLINE ? face->glyph : nullptr;
}

std::optional<std::int32_t> SystemFontReader::advance(char32_t code) {
  const Face& f = *face_;
  const FT_GlyphSlot slot = f.load(code);
  if (!slot) return std::nullopt;
  // The emboldening width is added here too, so advances agree with what glyph() returns.
  return f.toEm(double(slot->metrics.horiAdvance + (f.choice.syntheticBold ? f.emboldenStrength() : 0)));
}

std::optional<swf::GlyphOutline> SystemFontReader::glyph(char32_t code) {
  Face& f = *face_;
  const FT_GlyphSlot slot = f.load(code);
  if (!slot) return std::nullopt;
  double advance = double(slot->metrics.horiAdvance);
  if (f.choice.syntheticBold) {
    // The outline is changed in place in the glyph slot, which is reloaded on each call, so
    // emboldening never accumulates.
    FT_Outline_EmboldenXY(&slot->outline, f.emboldenStrength(), f.emboldenStrength());
    advance += double(f.emboldenStrength());
  }
  if (f.choice.syntheticItalic) {
    // In 16.16 fixed point this maps x to x + shear·y with y unchanged, leaning the glyph right as
    // y rises.
    FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  swf::OutlineBuilder builder(f.scale);
  // The shift and delta of 0 pass coordinates to the builder unchanged; the builder's scale
  // converts them.
  const FT_Outline_Funcs callbacks{moveTo, lineTo, conicTo, cubicTo, 0, 0};
  if (FT_Outline_Decompose(&slot->outline, &callbacks, &builder) != 0) return std::nullopt;
  return builder.finish(f.toEm(advance));
}

std::int32_t SystemFontReader::kerning(char32_t left, char32_t right) {
  Face& f = *face_;
  if (!FT_HAS_KERNING(f.face)) return 0;
  const FT_UInt a = f.glyphIndex(left), b = f.glyphIndex(right);
  if (!a || !b) return 0;
  FT_Vector delta{0, 0};
  // Unscaled kerning comes in font units and is converted like the other metrics; any error gives
  // no kerning.
  if (FT_Get_Kerning(f.face, a, b, FT_KERNING_UNSCALED, &delta) != 0) return 0;
  return f.toEm(double(delta.x));
}

} // namespace movelle::platform
