// The hyperlinks of the document summary information ("_PID_HLINKS"): the blob's vector of six
// variants per hyperlink decoded from exact bytes, damaged blobs refused without reading past
// them, and 42520.ppt, whose ExHyperlink records keep no target, getting its address from there.
#include "pptfile/hyperlink_addresses.h"
#include "pptfile/hyperlink_property.h"
#include "pptfile/presentation.h"

#include "corpus_files.h"
#include "record_builder.h"

#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

using namespace test;

Bytes i4Variant(uint32_t value) { return u32s({3, value}); }

// A VT_LPWSTR variant: length with terminator, characters, padding to 4 bytes.
Bytes lpwstrVariant(const std::u16string& value) {
  Bytes out = concat({u32s({31, uint32_t(value.size() + 1)}), utf16(value), {0, 0}});
  out.resize((out.size() + 3) / 4 * 4, 0);
  return out;
}

Bytes hlinkVariants(const std::u16string& address, const std::u16string& location) {
  return concat({i4Variant(0x1234), i4Variant(6), i4Variant(0), i4Variant(7), lpwstrVariant(address), lpwstrVariant(location)});
}

// The property from its type on: VT_BLOB, size, then the variant count and the variants.
Bytes hlinksBlob(uint32_t count, const Bytes& variants) {
  const Bytes data = concat({u32s({count}), variants});
  return concat({u32s({65, uint32_t(data.size())}), data});
}

TEST(HlinksProperty, EntriesAreReadFromTheirExactBytes) {
  const Bytes two = concat({hlinkVariants(u"http://a.example/", u""), hlinkVariants(u"", u"257,3,Slide 3")});
  const struct {
    const char* name;
    Bytes bytes;
    std::vector<std::pair<std::u16string, std::u16string>> entries;
  } cases[] = {
      {"two links", hlinksBlob(12, two), {{u"http://a.example/", u""}, {u"", u"257,3,Slide 3"}}},
      {"an odd-length address padded", hlinksBlob(6, hlinkVariants(u"abc", u"d")), {{u"abc", u"d"}}},
      {"no links", hlinksBlob(0, {}), {}},
      {"not a blob", concat({u32s({31, 2}), utf16(u"a"), {0, 0}}), {}},
      {"count not a multiple of six", hlinksBlob(5, hlinkVariants(u"a", u"")), {}},
      {"count beyond the blob", hlinksBlob(0x7FFFFFF8, hlinkVariants(u"a", u"")), {}},
      {"a variant of another type", hlinksBlob(6, concat({i4Variant(1), i4Variant(2), i4Variant(3), i4Variant(4), i4Variant(5), lpwstrVariant(u"")})), {}},
      {"a string longer than the blob", hlinksBlob(6, concat({i4Variant(1), i4Variant(2), i4Variant(3), i4Variant(4), u32s({31, 0x40000000})})), {}},
      {"blob size beyond the property", concat({u32s({65, 0xFFFFFFF0}), u32s({6})}), {}},
      {"cut in the second link", hlinksBlob(12, Bytes(two.begin(), two.end() - 10)), {}},
      {"property cut short", [&] { Bytes b = hlinksBlob(12, two); b.resize(b.size() - 10); return b; }(), {}},
      {"empty", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::u16string, std::u16string>> got;
    for (const THlinkEntry& entry : DecodeHlinks(c.bytes)) got.emplace_back(entry.Address, entry.Location);
    EXPECT_EQ(got, c.entries);
  }
}

// 42520.ppt: 19 ExHyperlink records without a target; "_PID_HLINKS" (property 2 of the
// user-defined section, named by its dictionary) holds 19 entries, all for the same address.
TEST(HlinksProperty, LinksWithoutATargetTakeTheAddressTheDocumentPropertiesKeep) {
  const auto presentation = TPresentation::Create((kCorpus / "42520.ppt").string(), {.KeepOpen = true});
  ASSERT_NE(presentation->Storage(), nullptr);
  const auto entries = ReadHlinks(*presentation->Storage());
  ASSERT_EQ(entries.size(), 19u);
  for (const THlinkEntry& entry : entries) EXPECT_EQ(entry.Address, u"http://dynamiclogic.com/index.php");
  const auto links = ReadHyperlinkAddresses(*presentation);
  ASSERT_EQ(links.size(), 19u);
  for (const THyperlinkAddress& link : links) {
    SCOPED_TRACE(link.HyperlinkId);
    EXPECT_EQ(link.Address, u"http://dynamiclogic.com/index.php");
    EXPECT_EQ(link.SubAddress, u"");
  }
}

// Links that keep their own targets keep them: WithLinks.ppt has no "_PID_HLINKS" to fill from.
TEST(HlinksProperty, RecordTargetsStayAsTheyAre) {
  const auto presentation = TPresentation::Create((kCorpus / "WithLinks.ppt").string(), {.KeepOpen = true});
  for (const THyperlinkAddress& link : ReadHyperlinkAddresses(*presentation))
    EXPECT_FALSE(link.Address.empty() && link.SubAddress.empty()) << link.HyperlinkId;
}

} // namespace
} // namespace movelle::pptfile
