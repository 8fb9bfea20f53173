// Shape property tables: plain, complex and array properties bounded by their record, boolean
// groups with their use bits over inherited values, and the bit ids of single booleans.
#include "pptfile/shape_properties.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/sv_stream.h"
#include "officeart_builder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace movelle::pptfile {
namespace {

using namespace test;

// One property check. When present is false, value is ignored and the default -99 is expected
// instead.
struct Expectation {
  uint32_t id;
  bool present;
  int32_t value; // the value, or the complex data's length
  // When set, this is the stream offset that Pairs() records for the id's complex data.
  std::optional<uint32_t> complexOffset = std::nullopt;
};

struct TableCase {
  const char* name;
  Bytes record;
  std::vector<Expectation> expected;
};

// The array header gives 2 elements, 2 allocated, 8 bytes each, followed by 16 bytes of data. With
// the 6-byte header this makes 22 bytes.
const Bytes kFourVertices = concat({arrayHeader(2, 2, 8), u32s({1, 2, 3, 4})});

// Offsets count the 8-byte record header and 6 bytes per table entry. Two entries put complex data
// at 8 + 12 = 20, and the second item follows the first's 4 bytes at 24.
const TableCase kTables[] = {
    {"plain values, blip flag, ids beyond the table ignored",
     fopt({{4, 0x5A0000}, {0x4000 | 260, 3}, {0x3FFF, 7}}),
     {{4, true, 0x5A0000}, {260, true, 3}, {1023, false, 0}}},
    {"complex data follows the table in entry order",
     fopt({{0x8000 | 261, 4}, {0x8000 | 193, 2}}, {'a', 0, 'b', 0, 'c', 0}),
     {{261, true, 4, 8 + 12}, {193, true, 2, 8 + 12 + 4}}},
    {"an array whose stored length leaves out its header takes the header in",
     fopt({{0x8000 | prop::kVertices, 16}}, kFourVertices),
     {{prop::kVertices, true, 22, 8 + 6}}},
    {"an array whose stored length includes its header is kept",
     fopt({{0x8000 | prop::kVertices, 22}}, kFourVertices),
     {{prop::kVertices, true, 22, 8 + 6}}},
    {"an array allocating fewer elements than it counts is absent",
     fopt({{0x8000 | prop::kVertices, 16}}, concat({arrayHeader(2, 1, 8), u32s({1, 2, 3, 4})})),
     {{prop::kVertices, false, 0}}},
    {"quarter-byte element sizes: 0xFFF0 means 4 bytes",
     fopt({{0x8000 | prop::kSegmentInfo, 8}}, concat({arrayHeader(2, 2, 0xFFF0), u32s({1, 2})})),
     {{prop::kSegmentInfo, true, 14, 8 + 6}}},
    {"complex data running past the record is absent",
     fopt({{0x8000 | 261, 100}}, {'a', 0}),
     {{261, false, 0}}},
    {"an entry count larger than the record holds reads what is there",
     record(3, 50, rt::kOfficeArtFOPT, concat({Bytes{4, 0}, u32s({0x10000})})),
     {{4, true, 0x10000}}},
};

TEST(ShapeProperties, TablesReadAsStored) {
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.name);
    const TDffPropSet set = readTable(c.record);
    for (const Expectation& e : c.expected) {
      SCOPED_TRACE(e.id);
      EXPECT_EQ(set.IsPresent(e.id), e.present);
      // Reading with -99 as the default tells an absent property apart from one stored as zero.
      EXPECT_EQ(set.GetValue(e.id, -99), e.present ? e.value : -99);
      if (e.complexOffset) {
        EXPECT_EQ(static_cast<uint32_t>(set.Pairs().GetValue(static_cast<int32_t>(e.id))), *e.complexOffset);
      }
    }
  }
}

TEST(ShapeProperties, ComplexStringsStayInsideTheirData) {
  // Property 193 owns 'a',0,'b',0 and property 261 owns 'c',0,0,0, split by their stored lengths
  // of 4.
  const Bytes record = fopt({{0x8000 | 193, 4}, {0x8000 | 261, 4}}, {'a', 0, 'b', 0, 'c', 0, 0, 0});
  TSvStream stream(CompoundStream::fromBytes("test", record));
  const TGenericBiff header = TGenericBiff::Create(stream);
  const TDffPropSet set = TDffPropSet::Read(stream, header, nullptr);
  EXPECT_EQ(set.ComplexString(193, stream), u"ab") << "no terminator inside its 4 bytes: ends with its data";
  EXPECT_EQ(set.ComplexString(261, stream), u"c");
  // Property 262 is not in the table and reads as an empty string.
  EXPECT_EQ(set.ComplexString(262, stream), u"");
}

TEST(ShapeProperties, DefaultsAreBooleanGroupsWithoutUseBits) {
  const TDffPropSet set;
  EXPECT_TRUE(set.GetBool(prop::kBitFilled, false)) << "0x1C of 447 holds fFilled";
  EXPECT_TRUE(set.GetBool(prop::kBitLine, false)) << "0x1E of 511 holds fLine";
  EXPECT_FALSE(set.IsExplicit(prop::kBitFilled));
  EXPECT_FALSE(set.IsExplicit(prop::kFillColor));
  // With no table read, the fill colour still reports 0xFFFFFF without being explicit.
  EXPECT_EQ(set.GetValue(prop::kFillColor), 0xFFFFFF);
}

struct BooleanCase {
  const char* name;
  uint32_t groupValue; // written for the fill booleans (447) over the defaults
  bool filled;
  bool explicitlyGiven;
};

const BooleanCase kFillBooleans[] = {
    {"use bit with the value bit clear turns the inherited fill off", 0x00100000, false, true},
    {"use bit with the value bit set keeps it on", 0x00100010, true, true},
    {"a group without use bits leaves the inherited value", 0x00000000, true, false},
    {"a value bit without its use bit still sets the value", 0x00000010, true, false},
};

TEST(ShapeProperties, BooleanGroupsApplyOnlyTheirUsedBits) {
  for (const BooleanCase& c : kFillBooleans) {
    SCOPED_TRACE(c.name);
    const TDffPropSet defaults;
    const TDffPropSet set = readTable(fopt({{prop::kFillBooleans, c.groupValue}}), &defaults);
    // The default passed to GetBool is the opposite of the expected value, so falling back to it
    // would fail the check.
    EXPECT_EQ(set.GetBool(prop::kBitFilled, !c.filled), c.filled);
    EXPECT_EQ(set.IsExplicit(prop::kBitFilled), c.explicitlyGiven);
  }
}

TEST(ShapeProperties, BitIdsNameTheirGroupBits) {
  // Bit id 241 is bit 14 of property 255, 255 is bit 0 and 240 bit 15.
  const struct {
    uint32_t bitId;
    uint32_t group;
    uint32_t valueMask;
    uint32_t useMask;
  } cases[] = {{241, 255, 0x4000, 0x40000000}, {255, 255, 0x1, 0x10000}, {240, 255, 0x8000, 0x80000000},
               {prop::kBitFilled, 447, 0x10, 0x00100000}, {prop::kBitLine, 511, 0x08, 0x00080000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bitId);
    EXPECT_EQ(TDffPropSet::GroupOfBit(c.bitId), c.group);
    EXPECT_EQ(TDffPropSet::ValueMaskOfBit(c.bitId), c.valueMask);
    EXPECT_EQ(TDffPropSet::UseMaskOfBit(c.bitId), c.useMask);
    // Writing the group with both masks set must make that single bit true and explicit.
    const TDffPropSet set = readTable(fopt({{static_cast<uint16_t>(c.group), c.valueMask | c.useMask}}));
    EXPECT_TRUE(set.GetBool(c.bitId, false));
    EXPECT_TRUE(set.IsExplicit(c.bitId));
  }
}

TEST(ShapeProperties, ShapeTablesStartFromTheDrawingGroupDefaults) {
  const TDffPropSet defaults = readTable(fopt({{prop::kFillColor, 0x0000FF}, {prop::kLineWidth, 25400}}));
  // A shape table starts from the defaults and overrides only the entries it stores, so the fill
  // colour is inherited and the line width replaced.
  const TDffPropSet shape = readTable(fopt({{prop::kLineWidth, 12700}}), &defaults);
  EXPECT_EQ(shape.GetValue(prop::kFillColor), 0x0000FF);
  EXPECT_EQ(shape.GetValue(prop::kLineWidth), 12700);

  // The defaults' use bits are not the shape's own: a shape group without the fill's use bit
  // keeps the inherited value but does not give it explicitly.
  const TDffPropSet filledDefaults = readTable(fopt({{prop::kFillBooleans, 0x00100010}}));
  // 0x00010000 is a use bit, but not fFilled's use bit, so the inherited fill stays on without
  // becoming explicit.
  const TDffPropSet placeholder = readTable(fopt({{prop::kFillBooleans, 0x00010000}}), &filledDefaults);
  EXPECT_TRUE(placeholder.GetBool(prop::kBitFilled, false));
  EXPECT_FALSE(placeholder.IsExplicit(prop::kBitFilled));
  // A table without its own fill group keeps the defaults' explicit flag as well as their value.
  EXPECT_TRUE(readTable(fopt({}), &filledDefaults).IsExplicit(prop::kBitFilled)) << "a shape without its own group";
}

} // namespace
} // namespace movelle::pptfile
