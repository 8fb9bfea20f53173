// The picture store: entries in order, blips embedded in their entries or in the "Pictures"
// stream, unreachable blips keeping their place, lazy reading; bullet pictures; real files.
#include "pptfile/picture_store.h"
#include "pptfile/presentation.h"
#include "pptfile/sv_stream.h"
#include "record_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

using namespace test;
using ::testing::HasSubstr;

// A relative path, so these tests only find the corpus when run from a directory where it
// resolves.
const std::string kCorpus = "../shared/corpus/ppt/";
// The PNG signature plus one extra byte, so a correct read is told apart from a bare signature.
const Bytes kPng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 7};
const Bytes kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 9};

// Picture records of type 0xF01E (PNG, instance 0x6E0) and 0xF01D (JPEG, instance 0x46A). Each
// holds a 16-byte identifier, a tag byte, then the image bytes.
Bytes pngBlip() { return record(0, 0x6E0, 0xF01E, concat({Bytes(16, 1), {0xFF}, kPng})); }
Bytes jpegBlip() { return record(0, 0x46A, 0xF01D, concat({Bytes(16, 2), {0xFF}, kJpeg})); }

// A store entry: blip types, identifier, tag, size, reference count, delay offset, name length.
Bytes fbse(uint32_t size, uint32_t delayOffset, const Bytes& embedded = {}, const Bytes& name = {}) {
  // The name-length byte sits right after the delay offset, and the name and any embedded blip
  // follow the fixed fields in that order.
  Bytes data = concat({{6, 6}, Bytes(16, 0), {0, 0}, u32s({size, 1, delayOffset}), {0, static_cast<uint8_t>(name.size()), 0, 0}});
  data = concat({data, name, embedded});
  return record(2, 6, 0xF007, data);
}

struct Store {
  TSvStream document;
  TSvStream pictures;
  TGenericBiff drawingGroup;
};

TEST(PictureStore, EntriesKeepTheirOrderAndUnreachableOnesTheirPlace) {
  // Five zero bytes come before the JPEG blip, so its entry points at offset 5.
  const Bytes picturesBytes = concat({Bytes(5, 0), jpegBlip()});
  const Bytes embedded = pngBlip();
  // Entry 0 embeds its PNG after a 2-byte name. Entry 1 points into the stream. Entry 2's offset
  // 4000 lies past the stream's end. Entry 3's offset 1 lands in the zero padding, where no
  // picture record starts. Entry 4 has size 0.
  const Bytes document = container(1035, {container(0xF000, {container(0xF001, {
                                                                fbse(static_cast<uint32_t>(embedded.size()), 0, embedded, {'n', 0}),
                                                                fbse(static_cast<uint32_t>(jpegBlip().size()), 5),
                                                                fbse(100, 4000),
                                                                fbse(100, 1),
                                                                fbse(0, 0),
                                                            })})});
  TSvStream documentStream(CompoundStream::fromBytes("PowerPoint Document", document));
  TSvStream picturesStream(CompoundStream::fromBytes("Pictures", picturesBytes));
  const TGenericBiff group = TGenericBiff::Create(documentStream);
  // Passing false leaves the bytes unread until Data() is first called.
  const TPictureCollection store = ReadPictureStore(group, &picturesStream, false);
  ASSERT_EQ(store.Count(), 5u);
  EXPECT_FALSE(store.Items()[0].Loaded()) << "bytes are read on first use";
  EXPECT_EQ(store.Items()[0].PictureType(), kPicturePng) << "the type is known from the header";
  EXPECT_EQ(store.Items()[0].Data(), kPng);
  EXPECT_TRUE(store.Items()[0].Loaded());
  EXPECT_FALSE(store.Items()[0].Header()) << "the header is dropped once read";
  EXPECT_EQ(store.Items()[1].Data(), kJpeg);
  EXPECT_EQ(store.Items()[1].Extension(), u"jpg");
  EXPECT_TRUE(store.Items()[2].Data().empty());
  EXPECT_THAT(store.Items()[2].Problem(), HasSubstr("outside"));
  EXPECT_THAT(store.Items()[3].Problem(), HasSubstr("not a picture"));
  EXPECT_THAT(store.Items()[4].Problem(), HasSubstr("empty")) << "not the first picture of the stream";
  // Find takes a zero-based index into the entries; indices before the first or past the last give
  // null.
  EXPECT_EQ(store.Find(1), &store.Items()[1]);
  EXPECT_EQ(store.Find(-1), nullptr);
  EXPECT_EQ(store.Find(5), nullptr);

  // With no Pictures stream and true, every entry is read at once; only the embedded picture still
  // has bytes.
  const TPictureCollection withoutPictures = ReadPictureStore(group, nullptr, true);
  ASSERT_EQ(withoutPictures.Count(), 5u);
  EXPECT_TRUE(withoutPictures.Items()[1].Loaded()) << "read now";
  EXPECT_THAT(withoutPictures.Items()[1].Problem(), HasSubstr("no \"Pictures\" stream"));
  EXPECT_EQ(withoutPictures.Items()[0].Data(), kPng);
}

TEST(PictureStore, RealFiles) {
  // The first entry is an empty one (size 0): it has no picture and does not borrow the next.
  const auto png = TPresentation::Create(kCorpus + "ppt_with_png.ppt");
  ASSERT_EQ(png->PictureStore().Count(), 2u);
  EXPECT_THAT(png->PictureStore().Items()[0].Problem(), HasSubstr("empty"));
  const TPictureAtom& stored = png->PictureStore().Items()[1];
  EXPECT_EQ(stored.PictureType(), kPicturePng);
  ASSERT_GE(stored.Data().size(), 8u) << stored.Problem();
  // Only the 8 signature bytes are compared, since the real picture goes on past them.
  EXPECT_EQ(Bytes(stored.Data().begin(), stored.Data().begin() + 8), Bytes(kPng.begin(), kPng.begin() + 8));

  // Read at once when the file is not kept open: the bytes outlive the streams.
  const auto closed = TPresentation::Create(kCorpus + "54541_cropped_bitmap.ppt", {.KeepOpen = false});
  ASSERT_GE(closed->PictureStore().Count(), 1u);
  for (const auto& picture : closed->PictureStore().Items()) {
    EXPECT_TRUE(picture.Loaded());
    EXPECT_FALSE(picture.Data().empty()) << picture.Problem();
  }
}

} // namespace
} // namespace movelle::pptfile
