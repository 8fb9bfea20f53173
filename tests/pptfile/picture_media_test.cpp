// Sounds, hyperlinks and external objects: ids as the file stores them, slide references,
// media kinds, and the real files that carry them.
#include "pptfile/hyperlink.h"
#include "pptfile/media_objects.h"
#include "pptfile/persist_directory.h"
#include "pptfile/presentation.h"
#include "pptfile/sound_collection.h"
#include "pptfile/sv_stream.h"
#include "text/utf.h"
#include "record_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace movelle::pptfile {
namespace {

using namespace test;

// A relative path, so tests that use it only find the corpus when run from a directory where this
// path resolves.
const std::string kCorpus = "../shared/corpus/ppt/";

// A string atom, type 4026, whose instance gives the role. In sound entries, per the test below, 0
// is the name, 1 the extension and 2 the id written as text.
Bytes cstring(const std::u16string& text, uint16_t instance = 0) { return atom(4026, utf16(text), instance); }

TEST(SoundCollection, EntriesAreFoundByTheirStoredId) {
  // Atom 2021 holds the entry count, 2. The second entry has no data atom 2023, which is why it
  // stays unloaded.
  const Bytes bytes = container(2020, {atom(2021, u32s({2})),
                                       container(2022, {cstring(u"Chime"), cstring(u".wav", 1), cstring(u"12", 2),
                                                        atom(2023, {'R', 'I', 'F', 'F'})}),
                                       container(2022, {cstring(u"Odd"), cstring(u".wav", 1), cstring(u"x1", 2)})});
  TSvStream stream(CompoundStream::fromBytes("test", bytes));
  const TSoundCollection sounds = ReadSoundCollection(TGenericBiff::Create(stream));
  ASSERT_EQ(sounds.Count(), 2u);
  const TSoundEntry* chime = sounds.FindById(12);
  ASSERT_NE(chime, nullptr);
  EXPECT_EQ(chime->SoundName, u"Chime");
  EXPECT_EQ(chime->Extension, u".wav");
  EXPECT_EQ(chime->Data, (Bytes{'R', 'I', 'F', 'F'}));
  EXPECT_TRUE(chime->Loaded);
  EXPECT_EQ(sounds.Items()[1].SoundId, 0u) << "a non-numeric id reads as 0";
  EXPECT_FALSE(sounds.Items()[1].Loaded);
  EXPECT_EQ(sounds.FindById(1), nullptr) << "an id is not a list position";
}

// The target is split on commas and empty parts are skipped. ",,257,,3,,Title" has the parts 257,
// 3 and Title and gives "3". "256,1" and the URL have only two parts, so they give no reference.
TEST(HyperLinks, SlideReferenceIsTheSecondOfMoreThanTwoParts) {
  const struct {
    std::u16string target;
    std::u16string slideRef;
  } cases[] = {
      {u"257,2,Slide 2", u"2"},   {u"256,1", u""},         {u"http://example.com/a,b", u""},
      {u"", u""},                 {u",,257,,3,,Title", u"3"}, {u"a,b,c,d", u"b"},
  };
  for (const auto& c : cases) EXPECT_EQ(SlideRefOfTarget(c.target), c.slideRef) << text::utf16ToUtf8(c.target);
}

TEST(MediaObjects, EachKindKeepsItsFieldsAndIsFoundById) {
  // Container type picks the kind. 4111 is an embedded sound whose 4115 atom holds sound id 5 and
  // duration 1500. 4112 is a linked sound named by its path. 4110 is CD audio. 4103 wraps movie
  // 4101, and 4055 is a hyperlink. Each object's id is the first 32-bit value of its 4100 atom.
  const Bytes bytes = container(
      1033, {atom(1034, u32s({4})),
             container(4111, {atom(4100, u32s({7, 0})), atom(4115, u32s({5, 1500}))}),
             container(4112, {atom(4100, u32s({8, 0})), cstring(u"C:\\sounds\\ding.wav")}),
             container(4110, {atom(4100, u32s({9, 0})), atom(4114, {2, 1, 30, 0, 3, 2, 0, 0})}),
             container(4103, {container(4101, {atom(4100, u32s({10, 0})), cstring(u"C:\\movie.avi")})}),
             container(4055, {atom(4051, u32s({11})), cstring(u"Next"), cstring(u"257,2,Slide 2", 1)})});
  TSvStream stream(CompoundStream::fromBytes("test", bytes));
  const TGenericBiff list = TGenericBiff::Create(stream);
  const TMediaObjects objects = ReadMediaObjects(list, TPersistDirectory(), false);
  ASSERT_EQ(objects.Count(), 5u);

  const auto* embedded = dynamic_cast<TAudioObject*>(objects.FindById(7));
  ASSERT_NE(embedded, nullptr);
  EXPECT_TRUE(embedded->Embedded);
  EXPECT_EQ(embedded->SoundIdRef, 5u) << "the stored sound id, found with TSoundCollection::FindById";
  EXPECT_EQ(embedded->Duration, 1500u);
  EXPECT_EQ(embedded->Kind, kMediaSound);
  EXPECT_EQ(embedded->AudioKind, kAudioWave);

  const auto* linked = dynamic_cast<TAudioObject*>(objects.FindById(8));
  ASSERT_NE(linked, nullptr);
  EXPECT_FALSE(linked->Embedded);
  EXPECT_EQ(linked->Name, u"C:\\sounds\\ding.wav");

  const auto* cd = dynamic_cast<TCDAudioObject*>(objects.FindById(9));
  ASSERT_NE(cd, nullptr);
  EXPECT_EQ(cd->AudioKind, kAudioCd);
  EXPECT_EQ(cd->StartTrack, 2);
  EXPECT_EQ(cd->EndTrack, 3);
  // The 4114 bytes read as start track 2, 1 minute and 30 seconds, then end track 3 and 2 minutes.
  // Times are fractions of a day: 1/1440 per minute and 1/86400 per second.
  EXPECT_DOUBLE_EQ(cd->StartTime, 1 / 1440.0 + 30 / 86400.0);
  EXPECT_DOUBLE_EQ(cd->EndTime, 2 / 1440.0);

  const auto* movie = dynamic_cast<TMovieObject*>(objects.FindById(10));
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->Kind, kMediaMovie);
  EXPECT_EQ(movie->Name, u"C:\\movie.avi");

  EXPECT_EQ(objects.FindById(11), nullptr) << "hyperlinks are not media";
  // Hyperlinks are read from the same list as the media objects, by their own reader.
  const THyperLinks links = ReadHyperLinks(list);
  ASSERT_EQ(links.Count(), 1u);
  const THyperLinkObject* link = links.FindById(11);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->FriendlyName, u"Next");
  EXPECT_EQ(link->Name, u"257,2,Slide 2");
  EXPECT_EQ(link->SlideRef, u"2");
}

// Checks against corpus files: the hyperlink targets, that each stored sound begins with RIFF, and
// that each embedded audio refers to a sound in the collection.
TEST(MediaObjects, RealFiles) {
  const auto links = TPresentation::Create(kCorpus + "WithLinks.ppt");
  std::vector<std::string> targets;
  for (const auto& link : links->HyperLinks().Items()) targets.push_back(text::utf16ToUtf8(link.Name));
  EXPECT_THAT(targets, ::testing::Contains("http://jakarta.apache.org/poi/hssf/"));
  EXPECT_EQ(links->HyperLinks().Count(), 4u);

  const auto sound = TPresentation::Create(kCorpus + "sound.ppt");
  ASSERT_GE(sound->Sounds().Count(), 1u);
  for (const auto& entry : sound->Sounds().Items()) {
    ASSERT_GE(entry.Data.size(), 4u);
    EXPECT_EQ(Bytes(entry.Data.begin(), entry.Data.begin() + 4), (Bytes{'R', 'I', 'F', 'F'}));
  }
  bool foundReference = false;
  for (const auto& object : sound->MediaObjects().Items())
    if (const auto* audio = dynamic_cast<const TAudioObject*>(object.get()); audio && audio->Embedded) {
      // SoundIdRef is the stored id, so it is looked up with FindById rather than used as an
      // index.
      EXPECT_NE(sound->Sounds().FindById(audio->SoundIdRef), nullptr) << "the embedded sound's id is in the collection";
      foundReference = true;
    }
  EXPECT_TRUE(foundReference);

  // An embedded OLE object's storage is itself a compound file.
  const auto ole = TPresentation::Create(kCorpus + "ppt_with_embeded.ppt", {.KeepOpen = false});
  int storages = 0;
  for (const auto& object : ole->MediaObjects().Items())
    if (const auto* embedded = dynamic_cast<const TOleObject*>(object.get()); embedded && embedded->Embedded) {
      // At least 8 bytes are needed before the first four can be compared with the compound file
      // signature.
      ASSERT_GE(embedded->OleData.size(), 8u) << embedded->Problem;
      EXPECT_EQ(Bytes(embedded->OleData.begin(), embedded->OleData.begin() + 4), (Bytes{0xD0, 0xCF, 0x11, 0xE0}));
      ++storages;
    }
  EXPECT_GT(storages, 0);
}

// OLE storages are charged to the presentation's decoding budget like its pictures and sounds.
TEST(MediaObjects, AnOleStoragePastTheBudgetIsLeftOutWithItsReason) {
  // A budget of one byte is smaller than any storage, so every embedded OLE object must be
  // refused.
  const auto ole = TPresentation::Create(kCorpus + "ppt_with_embeded.ppt", {.KeepOpen = false, .DecodeLimits = {.MaxBytes = 1}});
  int refused = 0;
  for (const auto& object : ole->MediaObjects().Items())
    if (const auto* embedded = dynamic_cast<const TOleObject*>(object.get()); embedded && embedded->Embedded) {
      EXPECT_TRUE(embedded->OleData.empty());
      EXPECT_THAT(embedded->Problem, ::testing::HasSubstr("decoding budget"));
      ++refused;
    }
  EXPECT_GT(refused, 0);
  // Each refusal leaves one line in the budget, so the count of lines with this prefix must equal
  // the number of objects left out.
  const auto refusals = ole->DecodeBudget().Refusals();
  EXPECT_EQ(std::count_if(refusals.begin(), refusals.end(),
                          [](const std::string& line) { return line.starts_with("an OLE object's storage left out"); }),
            refused);
}

} // namespace
} // namespace movelle::pptfile
