// The EMF and WMF record player, seen through a canvas that records its calls: hand-built
// pictures record by record, damaged ones, and the real pictures kept in tests/data/metafile.
#include "swf/metafile/metafile_error.h"
#include "swf/metafile/metafile_player.h"
#include "swf/metafile/metafile_recording_canvas.h"
#include "metafile_test_builders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace movelle::swf;
using movelle::test::colorRef;
using movelle::test::EmfBuilder;
using movelle::test::floatBits;
using movelle::test::WmfBuilder;

// EMF record types used below.
enum : std::uint32_t {
  EMR_SETWINDOWEXTEX = 9, EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11, EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETTEXTALIGN = 22, EMR_SETBKCOLOR = 25,
  EMR_INTERSECTCLIPRECT = 30, EMR_SAVEDC = 33, EMR_RESTOREDC = 34, EMR_SETWORLDTRANSFORM = 35,
  EMR_MODIFYWORLDTRANSFORM = 36, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_PIE = 47, EMR_LINETO = 54,
  EMR_BEGINPATH = 59, EMR_ENDPATH = 60, EMR_CLOSEFIGURE = 61, EMR_FILLPATH = 62, EMR_MOVETOEX = 27,
  EMR_SELECTCLIPPATH = 67, EMR_EXTSELECTCLIPRGN = 75, EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84, EMR_POLYGON16 = 86, EMR_POLYBEZIER16 = 85, EMR_EXTCREATEPEN = 95
};
// The high bit marks a stock object in a select record; 8, 5 and 4 are the standard null pen, null
// brush and black brush.
constexpr std::uint32_t kStock = 0x80000000u;
constexpr std::uint32_t NULL_PEN = kStock | 8, NULL_BRUSH = kStock | 5, BLACK_BRUSH = kStock | 4;

// A packed pair of 16-bit coordinates as EMF 16-bit point records store them.
std::uint32_t xy16(int x, int y) { return std::uint32_t(std::uint16_t(x)) | (std::uint32_t(std::uint16_t(y)) << 16); }

// Creates a solid red brush in object slot 1 (style 0, hatch 0) and selects it, so later shapes
// fill red.
EmfBuilder& redBrush(EmfBuilder& b) {
  return b.add(EMR_CREATEBRUSHINDIRECT, {1, 0, colorRef(255, 0, 0), 0}).add(EMR_SELECTOBJECT, {1});
}

// ExtTextOutW with an EMRTEXT block; text follows at offset 76 of the record.
std::vector<std::uint8_t> extTextOutW(int x, int y, const std::u16string& text, std::uint32_t options,
                                      std::initializer_list<std::int32_t> rect) {
  std::vector<std::uint8_t> body;
  // Empty bounds, graphics mode 1 and scales of 1.0 come before the EMRTEXT block.
  for (std::uint32_t v : {0u, 0u, 0u, 0u, 1u, floatBits(1), floatBits(1)}) movelle::test::putU32(body, v);
  movelle::test::putU32(body, std::uint32_t(x));
  movelle::test::putU32(body, std::uint32_t(y));
  movelle::test::putU32(body, std::uint32_t(text.size()));
  // Offset 76 counts the 8-byte record header, 28 bytes of bounds, mode and scales, and 40 bytes
  // of EMRTEXT with a four-value rectangle; empty text gets offset 0.
  movelle::test::putU32(body, text.empty() ? 0 : 76);
  movelle::test::putU32(body, options);
  for (std::int32_t v : rect) movelle::test::putU32(body, std::uint32_t(v));
  movelle::test::putU32(body, 0); // no dx array
  for (char16_t c : text) movelle::test::putU16(body, c);
  return body;
}

struct PlayCase {
  const char* name;
  std::vector<std::uint8_t> picture;
  std::vector<std::string> expected; // lines that must appear, in this order
  std::vector<std::string> absent;   // prefixes of lines that must not appear
  std::size_t skipped = 0;           // records the player must skip
};

// Lets cases leave out absent prefixes and the skip count, which default to none and zero.
PlayCase playCase(const char* name, std::vector<std::uint8_t> picture, std::vector<std::string> expected,
                  std::vector<std::string> absent = {}, std::size_t skipped = 0) {
  return {name, std::move(picture), std::move(expected), std::move(absent), skipped};
}

// True when `wanted` appears in `calls` in order (other calls may come between).
bool containsInOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted) {
  // Matches greedily: each wanted line advances only on an equal call, so a wanted list with a
  // repeated line needs the call repeated too, and an empty list always matches.
  std::size_t next = 0;
  for (const auto& call : calls)
    if (next < wanted.size() && call == wanted[next]) ++next;
  return next == wanted.size();
}

std::vector<PlayCase> recordCases() {
  std::vector<PlayCase> cases;
  {
    EmfBuilder b;
    // No pen is selected, so the default black pen of width 0 strokes after the fill, and the
    // default fill mode is even-odd.
    redBrush(b).add(EMR_RECTANGLE, {10, 10, 50, 40});
    cases.push_back(playCase("EmfRectangleFillsThenStrokes", b.bytes(),
                     {"fill solid #ff0000ff evenodd [10,10 50,40]", "stroke #000000ff w=0 solid [10,10 50,40]"}));
  }
  {
    EmfBuilder b;
    // Fill mode 2 is winding, reported as nonzero; the polygon's three points give the bounds [0,0
    // 80,60].
    redBrush(b).add(EMR_SETPOLYFILLMODE, {2}).add(EMR_POLYGON16, {0, 0, 0, 0, 3, xy16(0, 0), xy16(80, 0), xy16(40, 60)});
    cases.push_back(playCase("EmfPolygonKeepsWindingFillMode", b.bytes(), {"fill solid #ff0000ff nonzero [0,0 80,60]"}));
  }
  {
    EmfBuilder b;
    // Option 2 is opaque: with no characters only the rectangle 5,6 to 25,16 is painted in the
    // blue background colour, and the absent "text" checks that no text call follows.
    b.add(EMR_SETBKCOLOR, {colorRef(0, 0, 255)}).addRaw(EMR_EXTTEXTOUTW, extTextOutW(0, 0, u"", 2, {5, 6, 25, 16}));
    cases.push_back(playCase("EmfEmptyOpaqueTextPaintsItsRectangle", b.bytes(), {"fill solid #0000ffff nonzero [5,6 25,16]"},
                     {"text"}));
  }
  {
    EmfBuilder b;
    // Map mode 8 is anisotropic: x scales by 100/200 and y by 50/200 after the window origin 20 is
    // taken off, so 20..220 becomes 0..100 and 0..200 becomes 0..50.
    b.add(EMR_SETMAPMODE, {8}).add(EMR_SETWINDOWEXTEX, {200, 200}).add(EMR_SETVIEWPORTEXTEX, {100, 50})
        .add(EMR_SETWINDOWORGEX, {20, 0}).add(EMR_SELECTOBJECT, {NULL_PEN}).add(EMR_RECTANGLE, {20, 0, 220, 200});
    cases.push_back(playCase("EmfAnisotropicWindowViewportMapping", b.bytes(), {"fill solid #ffffffff evenodd [0,0 100,50]"},
                     {"stroke"}));
  }
  {
    EmfBuilder b;
    // Map mode 7 is isotropic: both axes take the smaller scale, 100/200 = 0.5, so 200 x 100 maps
    // to 100 x 50 and not 100 x 100.
    b.add(EMR_SETMAPMODE, {7}).add(EMR_SETWINDOWEXTEX, {200, 100}).add(EMR_SETVIEWPORTEXTEX, {100, 100})
        .add(EMR_SELECTOBJECT, {NULL_PEN}).add(EMR_RECTANGLE, {0, 0, 200, 100});
    cases.push_back(playCase("EmfIsotropicMappingKeepsTheAspect", b.bytes(), {"fill solid #ffffffff evenodd [0,0 100,50]"}));
  }
  {
    EmfBuilder b;
    // Restore with -1 pops the single save, so the ellipse after it is drawn without the clip.
    b.add(EMR_SAVEDC, {}).add(EMR_INTERSECTCLIPRECT, {0, 0, 50, 50}).add(EMR_RECTANGLE, {10, 10, 90, 90})
        .add(EMR_RESTOREDC, {std::uint32_t(-1)}).add(EMR_ELLIPSE, {0, 0, 20, 20});
    cases.push_back(playCase("EmfSaveRestoreScopesTheClip", b.bytes(),
                     {"save", "clip intersect [0,0 50,50]", "fill solid #ffffffff evenodd [10,10 90,90]", "restore",
                      "fill solid #ffffffff evenodd [0,0 20,20]"}));
  }
  {
    EmfBuilder b;
    // Scales x by 2 and y by 0.5 and moves by 5, 7: 0..10 becomes 5..25 and 0..40 becomes 7..27.
    // Modify mode 1 then resets to identity, so the second rectangle is drawn as given.
    b.add(EMR_SETWORLDTRANSFORM, {floatBits(2), 0, 0, floatBits(0.5f), floatBits(5), floatBits(7)})
        .add(EMR_SELECTOBJECT, {NULL_PEN}).add(EMR_RECTANGLE, {0, 0, 10, 40})
        .add(EMR_MODIFYWORLDTRANSFORM, {0, 0, 0, 0, 0, 0, 1}).add(EMR_RECTANGLE, {0, 0, 10, 40});
    cases.push_back(playCase("EmfWorldTransformThenIdentity", b.bytes(),
                     {"fill solid #ffffffff evenodd [5,7 25,27]", "fill solid #ffffffff evenodd [0,0 10,40]"}));
  }
  {
    EmfBuilder b;
    // A zero window width and a zero viewport height are both skipped, which is the skip count of
    // 2, and the rectangle keeps its plain coordinates.
    b.add(EMR_SETMAPMODE, {8}).add(EMR_SETWINDOWEXTEX, {0, 100}).add(EMR_SETVIEWPORTEXTEX, {100, 0})
        .add(EMR_SELECTOBJECT, {NULL_PEN}).add(EMR_RECTANGLE, {0, 0, 10, 10});
    cases.push_back(playCase("EmfZeroExtentsAreRefusedNotDividedBy", b.bytes(), {"fill solid #ffffffff evenodd [0,0 10,10]"},
                     {}, 2));
  }
  {
    EmfBuilder b;
    // Stock 7 is the black pen; with the null brush the second rectangle is only stroked, and the
    // absent white fill shows that neither rectangle falls back to the default white brush.
    b.add(EMR_SELECTOBJECT, {NULL_PEN}).add(EMR_SELECTOBJECT, {BLACK_BRUSH}).add(EMR_RECTANGLE, {1, 2, 3, 4})
        .add(EMR_SELECTOBJECT, {NULL_BRUSH}).add(EMR_SELECTOBJECT, {kStock | 7}).add(EMR_RECTANGLE, {1, 2, 3, 4});
    cases.push_back(playCase("EmfStockObjects", b.bytes(),
                     {"fill solid #000000ff evenodd [1,2 3,4]", "stroke #000000ff w=0 solid [1,2 3,4]"},
                     {"fill solid #ffffffff"}));
  }
  {
    EmfBuilder b;
    // A geometric dash-dot pen, 4 units wide, flat caps: PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_DASHDOT.
    b.add(EMR_EXTCREATEPEN, {2, 0, 0, 0, 0, 0x10000 | 0x200 | 3, 4, 0, colorRef(0, 128, 0), 0, 0})
        .add(EMR_SELECTOBJECT, {2}).add(EMR_MOVETOEX, {0, 50}).add(EMR_LINETO, {100, 50});
    // Style 3 is dash-dot, width 4, colour green 128, with no bitmap and no custom dash entries.
    cases.push_back(playCase("EmfExtCreatePenDashes", b.bytes(), {"stroke #008000ff w=4 dashdot [0,50 100,50]"}));
  }
  {
    EmfBuilder b;
    // 6 is centred and 24 is baseline; with no font selected the text reports height 0 and an
    // empty face.
    b.add(EMR_SETTEXTALIGN, {6 | 24})
        .addRaw(EMR_EXTTEXTOUTW, extTextOutW(50, 40, u"Hi", 0, {0, 0, 0, 0}));
    cases.push_back(playCase("EmfTextCentredOnItsBaseline", b.bytes(), {"text \"Hi\" at 50,40 center/baseline #000000ff h=0 face="}));
  }
  {
    EmfBuilder b;
    // Shapes between the path brackets are not drawn on their own; FillPath fills the closed
    // triangle once and draws no stroke.
    redBrush(b).add(EMR_BEGINPATH, {}).add(EMR_MOVETOEX, {10, 10}).add(EMR_LINETO, {60, 10}).add(EMR_LINETO, {60, 30})
        .add(EMR_CLOSEFIGURE, {}).add(EMR_ENDPATH, {}).add(EMR_FILLPATH, {0, 0, 0, 0});
    cases.push_back(playCase("EmfPathBracketIsFilledOnce", b.bytes(), {"fill solid #ff0000ff evenodd [10,10 60,30]"}, {"stroke"}));
  }
  {
    EmfBuilder b;
    // The rectangle becomes a path, mode 5 copies it as the new clip, and a region select of size
    // 0 with mode 5 returns to the default clip.
    b.add(EMR_BEGINPATH, {}).add(EMR_RECTANGLE, {0, 0, 30, 30}).add(EMR_ENDPATH, {}).add(EMR_SELECTCLIPPATH, {5})
        .add(EMR_EXTSELECTCLIPRGN, {0, 5});
    cases.push_back(playCase("EmfClipPathThenDefaultClip", b.bytes(), {"clip replace [0,0 30,30]", "resetclip"}));
  }
  {
    EmfBuilder b;
    // Selecting slot 7, which nothing filled, deleting empty slot 9 and creating a pen at index
    // 70000 are played without drawing; two of these count as skipped.
    b.add(EMR_SELECTOBJECT, {7}).add(EMR_DELETEOBJECT, {9}).add(EMR_CREATEPEN, {70000, 0, 1, 1, 0});
    cases.push_back(playCase("EmfUnknownAndOutOfRangeObjects", b.bytes(), {}, {}, 2));
  }
  {
    // StretchDIBits of a 2 x 1 bitmap into 40 x 20 at (10, 10).
    std::vector<std::uint8_t> bits;
    const auto header = movelle::test::dib24(2, 1, {colorRef(255, 0, 0), colorRef(0, 0, 255)}, true, &bits);
    std::vector<std::uint8_t> body;
    // Destination 10,10 and source 0,0 of size 2 x 1, header at offset 80 (8-byte header plus
    // these 18 fields), rows right after it, raster op 0x00CC0020 copy, destination size 40 x 20,
    // giving [10,10 50,30].
    for (std::uint32_t v : {0u, 0u, 0u, 0u, 10u, 10u, 0u, 0u, 2u, 1u, 80u, std::uint32_t(header.size()),
                            80u + std::uint32_t(header.size()), std::uint32_t(bits.size()), 0u, 0x00CC0020u, 40u, 20u})
      movelle::test::putU32(body, v);
    body.insert(body.end(), header.begin(), header.end());
    body.insert(body.end(), bits.begin(), bits.end());
    EmfBuilder b;
    b.addRaw(EMR_STRETCHDIBITS, body);
    cases.push_back(playCase("EmfStretchDibits", b.bytes(), {"image 2x1 src [0,0 2,1] -> [10,10 50,30]"}));
  }
  {
    // LOGFONTW: height -20, weight 700, face "Arial"; then the text drawn with it.
    std::vector<std::uint8_t> font;
    // Object index 3, height -20, width, escapement and orientation 0, weight 700, then zero
    // style, character-set and precision bytes; the height reaches the text unchanged.
    for (std::uint32_t v : {3u, std::uint32_t(-20), 0u, 0u, 0u, 700u, 0u, 0u}) movelle::test::putU32(font, v);
    for (char16_t c : std::u16string(u"Arial")) movelle::test::putU16(font, c);
    font.resize(4 + 92, 0); // object index, then the 92-byte LOGFONTW
    EmfBuilder b;
    b.addRaw(EMR_EXTCREATEFONTINDIRECTW, font).add(EMR_SELECTOBJECT, {3})
        .addRaw(EMR_EXTTEXTOUTW, extTextOutW(5, 6, u"Hi", 0, {0, 0, 0, 0}));
    cases.push_back(playCase("EmfSelectedFontReachesTheText", b.bytes(),
                             {"text \"Hi\" at 5,6 left/top #000000ff h=-20 face=Arial"}));
  }
  {
    // CreateFontIndirect: height -12, symbol character set, face "Symbol"; TextOut of 0xB7 and 'a'.
    WmfBuilder b;
    // Height 0xFFF4 is -12; word 0x0200 holds strikeout 0 and character set 2, symbol. The face
    // bytes are paired low byte first, and 0xB7 and 'a' become U+2022 and U+03B1.
    b.add(0x02FB, {0xFFF4, 0, 0, 0, 400, 0, 0x0200, 0, 0, 'S' | ('y' << 8), 'm' | ('b' << 8), 'o' | ('l' << 8), 0})
        .add(0x012D, {0})
        .add(0x0521, {2, 0x61B7, 30, 20}); // count, "\xB7a", y, x
    cases.push_back(playCase("WmfSymbolFontTextBecomesUnicode", b.bytes(),
                             {"text \"\u2022\u03b1\" at 20,30 left/top #000000ff h=-12 face=Symbol"}));
  }
  {
    WmfBuilder b;
    b.add(0x02FC, {0, 0x00FF, 0, 0})       // CreateBrushIndirect: solid red
        .add(0x012D, {0})                  // SelectObject 0
        .add(0x041B, {40, 60, 10, 20});    // Rectangle bottom, right, top, left
    // The rectangle's words run bottom, right, top, left, so 40, 60, 10, 20 give [20,10 60,40].
    cases.push_back(playCase("WmfPlaceableRectangle", b.bytes(), {"fill solid #ff0000ff evenodd [20,10 60,40]"}));
  }
  {
    WmfBuilder b;
    // Window origin 200, 100 and extent 400 divide by 4 on the 100 x 100 destination: left 200 and
    // right 400 become 0 and 50, top 100 and bottom 300 become 0 and 50.
    b.add(0x020B, {100, 200})   // SetWindowOrg y, x
        .add(0x020C, {400, 400}) // SetWindowExt: 400 x 400 logical onto the 100 x 100 bounds
        .add(0x041B, {300, 400, 100, 200});
    cases.push_back(playCase("WmfWindowMapsOntoPlaceableBounds", b.bytes(), {"fill solid #ffffffff evenodd [0,0 50,50]"}));
  }
  {
    WmfBuilder b;
    b.add(0x02FC, {0, 0x00FF, 0, 0})       // object 0: red brush
        .add(0x02FC, {0, 0xFF00, 0, 0})    // object 1: green brush
        .add(0x01F0, {0})                  // DeleteObject 0 frees slot 0
        .add(0x02FC, {0, 0, 0x00FF, 0})    // object 0 again: blue brush
        .add(0x012D, {0})
        .add(0x041B, {10, 10, 0, 0})
        .add(0x012D, {1})
        .add(0x041B, {10, 10, 0, 0});
    // Selecting slot 0 finds the blue brush that replaced the deleted red one; slot 1 stays green.
    cases.push_back(playCase("WmfObjectsTakeTheLowestFreeSlot", b.bytes(),
                     {"fill solid #0000ffff evenodd [0,0 10,10]", "fill solid #00ff00ff evenodd [0,0 10,10]"}));
  }
  {
    WmfBuilder b;
    // The colour words 0xFF00, 0 make green; the rectangle words run left 6, top 5, right 26,
    // bottom 15.
    b.add(0x0201, {0xFF00, 0})                  // SetBkColor green
        .add(0x0A32, {5, 6, 0, 2, 6, 5, 26, 15}); // ExtTextOut y, x, no characters, ETO_OPAQUE, rect
    cases.push_back(playCase("WmfEmptyOpaqueTextPaintsItsRectangle", b.bytes(), {"fill solid #00ff00ff nonzero [6,5 26,15]"},
                     {"text"}));
  }
  {
    WmfBuilder b;
    // Fill mode 2 then two triangles of 3 points each, (0,0) (20,0) (10,20) and (50,50) (70,50)
    // (60,70); both go into one fill with bounds [0,0 70,70].
    b.add(0x0106, {2}).add(0x0538, {2, 3, 3, 0, 0, 20, 0, 10, 20, 50, 50, 70, 50, 60, 70});
    cases.push_back(playCase("WmfPolyPolygonIsOneFigure", b.bytes(), {"fill solid #ffffffff nonzero [0,0 70,70]"}));
  }
  {
    WmfBuilder b;
    // SaveDC, a clip of bottom 50, right 50, top 0, left 0, an ellipse over 10..90, then RestoreDC
    // -1.
    b.add(0x001E, {}).add(0x0416, {50, 50, 0, 0}).add(0x0418, {90, 90, 10, 10}).add(0x0127, {0xFFFF});
    cases.push_back(playCase("WmfSaveIntersectRestore", b.bytes(),
                     {"save", "clip intersect [0,0 50,50]", "fill solid #ffffffff evenodd [10,10 90,90]", "restore"}));
  }
  {
    WmfBuilder b;
    // A window extent with a zero y and a restore to level 5 without any save are the two skipped
    // records.
    b.add(0x020C, {0, 100}).add(0x0127, {5}).add(0x041B, {10, 10, 0, 0});
    cases.push_back(playCase("WmfZeroExtentAndBadRestoreAreSkipped", b.bytes(), {"fill solid #ffffffff evenodd [0,0 10,10]"}, {},
                     2));
  }
  return cases;
}

class MetafileRecordTest : public testing::TestWithParam<PlayCase> {};

TEST_P(MetafileRecordTest, DrawsTheExpectedCalls) {
  const PlayCase& c = GetParam();
  RecordingCanvas canvas;
  // Every case plays onto the same 100 x 100 destination.
  const MetafileReport report = playMetafile(c.picture.data(), c.picture.size(), canvas, {0, 0, 100, 100});
  EXPECT_TRUE(containsInOrder(canvas.calls(), c.expected)) << canvas.joined();
  const std::string all = canvas.joined();
  // Each absent prefix is searched anywhere in the joined text, not only at line starts.
  for (const auto& prefix : c.absent) EXPECT_EQ(all.find(prefix), std::string::npos) << prefix << "\n" << all;
  EXPECT_EQ(report.skippedRecords, c.skipped) << testing::PrintToString(report.warnings);
  // Every save the picture made is undone.
  const auto saves = std::count(canvas.calls().begin(), canvas.calls().end(), "save");
  const auto restores = std::count(canvas.calls().begin(), canvas.calls().end(), "restore");
  EXPECT_EQ(saves, restores);
}

INSTANTIATE_TEST_SUITE_P(Records, MetafileRecordTest, testing::ValuesIn(recordCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MetafilePlayer, FitsTheFrameIntoTheDestination) {
  EmfBuilder b;
  b.add(EMR_RECTANGLE, {0, 0, 100, 100});
  const auto picture = b.bytes();
  RecordingCanvas canvas;
  // The rectangle's 0..100 covers the whole 200 x 50 destination: x doubles and y halves.
  playMetafile(picture.data(), picture.size(), canvas, {200, 100, 400, 150});
  EXPECT_TRUE(containsInOrder(canvas.calls(), {"fill solid #ffffffff evenodd [200,100 400,150]"})) << canvas.joined();
}

struct DamageCase {
  const char* name;
  std::vector<std::uint8_t> picture;
  const char* message; // part of the error
};

std::vector<DamageCase> damageCases() {
  std::vector<DamageCase> cases;
  {
    auto emf = EmfBuilder().add(EMR_RECTANGLE, {0, 0, 1, 1}).bytes();
    // Offset 88 + 4 is the low byte of the size field of the first record after the header.
    emf[88 + 4] = 0xF0; // the rectangle claims 240 bytes
    cases.push_back({"EmfRecordRunsPastTheEnd", emf, "claims 240 bytes"});
  }
  {
    auto emf = EmfBuilder().add(EMR_RECTANGLE, {0, 0, 1, 1}).bytes();
    emf[88 + 4] = 4; // smaller than a record header
    cases.push_back({"EmfRecordTooSmall", emf, "claims 4 bytes"});
  }
  {
    auto wmf = WmfBuilder().add(0x041B, {1, 1, 0, 0}).bytes();
    wmf[40] = 0xFF; // size in words of the first record
    wmf[41] = 0xFF;
    cases.push_back({"WmfRecordRunsPastTheEnd", wmf, "remain"});
  }
  cases.push_back({"NotAMetafile", std::vector<std::uint8_t>(100, 'x'), "not an EMF or WMF picture"});
  cases.push_back({"EmptyInput", {}, "not an EMF or WMF picture"});
  {
    auto emf = EmfBuilder().bytes();
    for (std::size_t at : {16u, 20u, 32u, 36u}) { // right and bottom of bounds and frame become -5
      // 0xFFFFFFFB in little-endian is -5, putting right and bottom before left and top.
      emf[at] = 0xFB;
      emf[at + 1] = emf[at + 2] = emf[at + 3] = 0xFF;
    }
    cases.push_back({"EmfEmptyFrame", emf, "empty frame"});
  }
  return cases;
}

class MetafileDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(MetafileDamageTest, EndsWithAClearError) {
  const DamageCase& c = GetParam();
  RecordingCanvas canvas;
  // A damaged picture must end with a MetafileError holding the message; returning normally fails
  // the test.
  try {
    playMetafile(c.picture.data(), c.picture.size(), canvas, {0, 0, 100, 100});
    FAIL() << "no error";
  } catch (const MetafileError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Damage, MetafileDamageTest, testing::ValuesIn(damageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MetafilePlayer, HugePointCountsFailBeforeAllocating) {
  // A polygon claiming 0x7FFFFFFF points in a 36-byte record is skipped, not allocated.
  const auto emf = EmfBuilder().add(EMR_POLYGON16, {0, 0, 0, 0, 0x7FFFFFFF}).add(EMR_POLYBEZIER16, {0, 0, 0, 0, 0xFFFFFFFF}).bytes();
  NullCanvas canvas;
  const auto report = playMetafile(emf.data(), emf.size(), canvas, {0, 0, 100, 100});
  EXPECT_EQ(report.skippedRecords, 2u);
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Real pictures taken from presentations of the corpus: each plays to its end, draws something
// and skips no record.
TEST(MetafilePlayer, RealPicturesPlayCleanly) {
  std::size_t played = 0;
  // The path is relative, so the test must run from the directory that holds tests/data; the
  // iterator throws if the folder is missing.
  for (const auto& entry : std::filesystem::directory_iterator("tests/data/metafile")) {
    const auto ext = entry.path().extension();
    if (ext != ".emf" && ext != ".wmf") continue;
    SCOPED_TRACE(entry.path().string());
    const auto bytes = readFile(entry.path());
    RecordingCanvas canvas;
    const auto report = playMetafile(bytes.data(), bytes.size(), canvas, {0, 0, 200, 200});
    EXPECT_GT(canvas.calls().size(), 2u);
    EXPECT_EQ(report.skippedRecords, 0u) << testing::PrintToString(report.warnings);
    ++played;
  }
  // At least four pictures must have played, so an empty folder fails the test.
  EXPECT_GE(played, 4u);
}

} // namespace
