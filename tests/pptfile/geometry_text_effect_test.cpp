// Text-effect shapes: the preset text-effect number of each shape type and the text, font,
// size, spacing and style read from the geometry-text properties.
#include "pptfile/geometry_text_effect.h"
#include "officeart_builder.h"

#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

using namespace test;

// Types outside the text-effect ranges, such as 1, 176 and 0, are expected to fall back to preset
// 1.
TEST(TextEffect, PresetOfShapeType) {
  const struct {
    uint16_t type;
    uint8_t preset;
  } cases[] = {{136, 1}, {137, 2},  {153, 18}, {154, 39}, {155, 40}, {156, 21}, {173, 38}, {174, 19}, {175, 20},
               {24, 1},  {25, 2},   {26, 2},   {27, 9},   {28, 21},  {29, 11},  {30, 9},   {31, 7},   {1, 1},
               {176, 1}, {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(TextEffectPresetOfType(c.type), c.preset) << c.type;
}

TEST(TextEffect, PropertiesGiveTextFontSizeAndStyle) {
  Bytes complex;
  for (char16_t c : std::u16string(u"Hi")) appendU16(complex, c);
  appendU16(complex, 0);
  for (char16_t c : std::u16string(u"Arial")) appendU16(complex, c);
  appendU16(complex, 0);
  // Entries 192 and 197 carry the complex flag, so their values are the byte lengths of the data
  // after the table: 6 for "Hi" and its UTF-16 terminator, and 12 for "Arial" and its terminator.
  // Entries 195 and 196 are 16.16 fixed point, so 48 << 16 is size 48 and 0x18000 is spacing 1.5.
  const Bytes table = fopt({{0x8000 | 192, 6}, {0x8000 | 197, 12}, {195, 48 << 16}, {196, 0x18000},
                            {255, 0xFFFF0000u | (1u << 13) | (1u << 5) | (1u << 2)}},
                           complex);
  TSvStream stream(CompoundStream::fromBytes("test", table));
  const TGenericBiff header = TGenericBiff::Create(stream);
  const TDffPropSet properties = TDffPropSet::Read(stream, header, nullptr);
  const TTextEffect effect = TextEffectOf(properties, &stream, 144);
  EXPECT_EQ(effect.Text, u"Hi");
  EXPECT_EQ(effect.FontName, u"Arial");
  EXPECT_EQ(effect.Preset, 9);
  EXPECT_EQ(effect.Size, 48);
  EXPECT_EQ(effect.Spacing, 1.5);
  EXPECT_TRUE(effect.Vertical);
  EXPECT_TRUE(effect.Bold);
  EXPECT_TRUE(effect.Shadow);
  EXPECT_FALSE(effect.Italic);
  EXPECT_FALSE(effect.Kern);

  // An empty property set needs no stream, and the defaults it gives are checked below.
  const TTextEffect plain = TextEffectOf(TDffPropSet(), nullptr, 136);
  EXPECT_EQ(plain.Size, 36);
  EXPECT_EQ(plain.Spacing, 1);
  EXPECT_TRUE(plain.Text.empty());
}

} // namespace
} // namespace movelle::pptfile
