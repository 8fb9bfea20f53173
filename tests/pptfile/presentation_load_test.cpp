// Document load on small built files: the current edit and the edit chain, the persist
// directory, finding the Document, the slide lists and their titles, fonts, tags, encryption.
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/record_types.h"
#include "pptfile/slide_text.h"
#include "compound_file_builder.h"
#include "document_builder.h"
#include "record_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

using namespace test;
using ::testing::HasSubstr;

// The master's slide id as written in its slide persist and expected back from Masters().
constexpr uint32_t kMasterId = 0x80000000;

Bytes textHeader(uint32_t type) { return atom(rt::kTextHeaderAtom, u32s({type})); }
Bytes chars(const std::u16string& text) { return atom(rt::kTextCharsAtom, utf16(text)); }
// A slide-like container of the given type holding a 24-byte zero slide atom.
Bytes slideContainer(uint16_t type = rt::kSlide) { return container(type, {atom(rt::kSlideAtom, Bytes(24, 0))}); }

// The face name in UTF-16, padded with zeros to 64 bytes, then charset 134 and three more bytes.
// The test expects Pitch 2 from the last byte, 0x22.
Bytes fontEntity(const std::u16string& name) {
  Bytes data = utf16(name);
  data.resize(64, 0);
  data.insert(data.end(), {134, 0, 4, 0x22});
  return atom(rt::kFontEntityAtom, data);
}

// A document with one master (persist id 2) and the given slide list records; the slides'
// containers get persist ids 3, 4, ... in order.
struct BuiltDocument {
  DocumentStream stream;
  // Stream offset of the Document container, written as persist id 1.
  uint32_t document = 0;
  // The master is first, so pages[1] is the first slide.
  std::vector<uint32_t> pages; // offsets of master, then slides
};

BuiltDocument buildDocument(const Bytes& slideListRecords, size_t slideCount, const Bytes& extraDocumentChildren = {}) {
  // The Document is added first, then the master and the slides in order. Those are the offsets
  // that addEdit maps to persist ids 1, 2, 3 and on. `extraDocumentChildren` goes just before the
  // builder's own end atom.
  BuiltDocument built;
  built.document = built.stream.add(container(
      rt::kDocument,
      {documentAtom(),
       container(rt::kEnvironment,
                 {container(rt::kFontCollection, {fontEntity(u"  \u5B8B\u4F53 "), fontEntity(u"Arial")}),
                  // Special info: spelling, language 0 and alternate language 0x0411 (Japanese).
                  atom(rt::kTextSpecialInfoDefaultAtom, {0x07, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x04})}),
       record(0xF, 1, rt::kSlideListWithText, slidePersist(2, kMasterId)),
       record(0xF, 0, rt::kSlideListWithText, slideListRecords), extraDocumentChildren,
       atom(rt::kEndDocumentAtom, {})}));
  built.pages.push_back(built.stream.add(slideContainer(rt::kMainMaster)));
  for (size_t i = 0; i < slideCount; ++i) built.pages.push_back(built.stream.add(slideContainer()));
  return built;
}

// Adds the persist directory (document 1, master 2, slides 3...) and a user edit; returns the edit's offset.
uint32_t addEdit(BuiltDocument& built, uint32_t previousEdit = 0) {
  // The directory's entry header packs the number of ids in the high 12 bits and the first id, 1,
  // in the low 20. For one master and two slides that is (4 << 20) | 1, followed by offsets for
  // ids 1 to 4.
  Bytes data = u32s({(static_cast<uint32_t>(built.pages.size() + 1) << 20) | 1, built.document});
  for (uint32_t page : built.pages) appendU32(data, page);
  const uint32_t directory = built.stream.add(atom(rt::kPersistDirectoryAtom, data));
  // The last argument is pages.size() + 1, which is also the highest persist id this directory
  // writes.
  return built.stream.add(userEdit(previousEdit, directory, 1, static_cast<uint32_t>(built.pages.size() + 1)));
}

// Slides 256 and 257 use persist ids 3 and 4. Text after each slide persist belongs to that slide,
// and slide 257 has body text (type 1) before its title (type 0).
const Bytes kTwoSlides = concat({slidePersist(3, 256), textHeader(0), chars(u"First"), slidePersist(4, 257),
                                 textHeader(1), chars(u"Body before title"), textHeader(0), chars(u"Second")});

TEST(PresentationLoad, ReadsPagesSlidesFontsAndTitles) {
  auto built = buildDocument(kTwoSlides, 2);
  const uint32_t edit = addEdit(built);
  const auto p = load(built.stream.bytes, currentUser(edit));
  EXPECT_EQ(p->PageSetup().SlideWidth, 720);
  EXPECT_EQ(p->PageSetup().SlideHeight, 540);
  ASSERT_EQ(p->Slides().Count(), 2u);
  EXPECT_EQ(p->Slides().Item(0).SlideId, 256u);
  EXPECT_EQ(p->Slides().Item(0).Title, u"First");
  EXPECT_EQ(p->Slides().Item(1).Title, u"Second") << "the title text wins over body text before it";
  // Index 2 because pages[0] is the master.
  EXPECT_EQ(p->Slides().Item(1).Record.Offset, built.pages[2]);
  ASSERT_EQ(p->Masters().Count(), 1u);
  EXPECT_EQ(p->Masters().Item(0).SlideId, kMasterId);
  EXPECT_EQ(p->Masters().Item(0).Record.RecType, rt::kMainMaster);
  EXPECT_NE(p->Slides().FindById(257), nullptr);
  EXPECT_EQ(p->Slides().FindById(999), nullptr);
  ASSERT_EQ(p->Fonts().Count(), 2u);
  // The stored name has spaces on both sides.
  EXPECT_EQ(p->Fonts().Items()[0].FaceName, u"\u5B8B\u4F53") << "trimmed as UTF-16, CJK name kept";
  EXPECT_EQ(p->Fonts().Items()[0].CharSet, 134);
  EXPECT_EQ(p->Fonts().Items()[0].Pitch, 2);
  EXPECT_EQ(p->CurrentUser().UserName, u"anna");
  EXPECT_EQ(p->DefaultLanguage(), 0x0411) << "the alternate language when the language is 0";
}

TEST(PresentationLoad, SlideWithOnlyBodyTextTakesItsFirstText) {
  // One body header followed by two text atoms; only the first becomes the title.
  auto built = buildDocument(concat({slidePersist(3, 256), textHeader(1), chars(u"one"), chars(u"two")}), 1);
  const auto p = load(built.stream.bytes, currentUser(addEdit(built)));
  EXPECT_EQ(p->Slides().Item(0).Title, u"one");
}

// The placeholder "one" in the drawing matches the slide list's text, so it is dropped. "two"
// appears twice in the drawing, once nested inside 0xF003/0xF004, and both copies are kept. That
// gives three texts.
TEST(SlideText, GroupTextsThenDrawingTextsThatDoNotRepeatThem) {
  // The drawing repeats the placeholder text "one" and has a text box "two" twice.
  const Bytes textBox = container(rt::kOfficeArtClientTextbox, {textHeader(4), chars(u"two")});
  const Bytes drawing = container(
      rt::kPPDrawing, {container(rt::kOfficeArtDgContainer,
                                 {container(rt::kOfficeArtClientTextbox, {textHeader(1), chars(u"one")}), textBox,
                                  container(0xF003, {container(0xF004, {textBox})})})});
  // No slides are built, so the slide with the drawing is added by hand and becomes persist id 3.
  auto built = buildDocument(concat({slidePersist(3, 256), textHeader(1), chars(u"one")}), 0);
  built.pages.push_back(built.stream.add(container(rt::kSlide, {atom(rt::kSlideAtom, Bytes(24, 0)), drawing})));
  const auto p = load(built.stream.bytes, currentUser(addEdit(built)));
  const auto texts = ReadSlideTexts(p->Slides().Item(0));
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Text, u"one");
  EXPECT_EQ(texts[0].TextType, 1u);
  EXPECT_EQ(texts[1].Text, u"two");
  EXPECT_EQ(texts[1].TextType, 4u);
  EXPECT_EQ(texts[2].Text, u"two");
}

TEST(PresentationLoad, NewestEditWinsInAnIncrementallySavedFile) {
  auto built = buildDocument(kTwoSlides, 2);
  const uint32_t firstEdit = addEdit(built);
  // The second save rewrites slide 257 (persist id 4) only.
  const uint32_t newSlide = built.stream.add(slideContainer());
  // A directory that starts at id 4 and lists one offset, so it overrides only slide 257. The
  // second edit points back to the first, which still supplies ids 1 to 3.
  const uint32_t directory = built.stream.add(persistDirectory(4, {newSlide}));
  const uint32_t secondEdit = built.stream.add(userEdit(firstEdit, directory, 1, 4));
  const auto p = load(built.stream.bytes, currentUser(secondEdit));
  EXPECT_EQ(p->Slides().Item(1).Record.Offset, newSlide);
  EXPECT_EQ(p->Slides().Item(0).Record.Offset, built.pages[1]) << "older entries still come from the first edit";
}

TEST(PresentationLoad, EditChainThatPointsForwardStops) {
  auto built = buildDocument(kTwoSlides, 2);
  // The edit names itself as its previous edit: the chain must not loop.
  const uint32_t directory = built.stream.add(persistDirectory(1, {built.document, built.pages[0], built.pages[1], built.pages[2]}));
  // add appends at the stream's current end, so this is the offset the edit will have, letting it
  // name itself as previous.
  const uint32_t edit = static_cast<uint32_t>(built.stream.bytes.size());
  built.stream.add(userEdit(edit, directory, 1, 4));
  EXPECT_EQ(load(built.stream.bytes, currentUser(edit))->Slides().Count(), 2u);
}

TEST(PresentationLoad, CurrentEditWithoutDirectoryFallsBackToTheLastUserEdit) {
  auto built = buildDocument(kTwoSlides, 2);
  // An edit with directory offset 0 gives nothing to read, so the load has to look beyond it.
  const uint32_t emptyEdit = built.stream.add(userEdit(0, 0, 1, 4));
  const uint32_t goodEdit = addEdit(built);
  // goodEdit is the last user edit in the stream, and that is the one the load falls back to.
  EXPECT_EQ(load(built.stream.bytes, currentUser(emptyEdit))->UserEdit().Offset, goodEdit);
  // Without a "Current User" stream the last user edit is used too.
  EXPECT_EQ(load(built.stream.bytes, {})->Slides().Count(), 2u);
}

TEST(PresentationLoad, DamagedCurrentUserFallsBackToTheLastUserEditWithAWarning) {
  auto built = buildDocument(kTwoSlides, 2);
  addEdit(built);
  // Five bytes are far too short to be a current-user record.
  const auto p = load(built.stream.bytes, Bytes{0, 0, 0xF6, 0x0F, 0xFF});
  EXPECT_EQ(p->Slides().Count(), 2u);
  ASSERT_EQ(p->Warnings().size(), 1u);
  EXPECT_THAT(p->Warnings()[0], HasSubstr("\"Current User\" stream could not be read"));
}

TEST(PresentationLoad, DocumentIsFoundThroughThePersistDirectory) {
  auto built = buildDocument(kTwoSlides, 2);
  const uint32_t edit = addEdit(built);
  // A later, stale Document container must not replace the one the directory names.
  built.stream.add(container(rt::kDocument, {documentAtom()}));
  const auto p = load(built.stream.bytes, currentUser(edit));
  EXPECT_EQ(p->DocumentRecord().Offset, built.document);
  EXPECT_EQ(p->Slides().Count(), 2u);
}

TEST(PresentationLoad, SlideListAfterTheEndOfDocumentIsFound) {
  // The empty slide list is followed by an end atom, a second slide list holding persist id 3
  // (slide 300), then the builder's own end atom.
  auto built = buildDocument({}, 1,
                             concat({atom(rt::kEndDocumentAtom, {}),
                                     record(0xF, 0, rt::kSlideListWithText, slidePersist(3, 300))}));
  const auto p = load(built.stream.bytes, currentUser(addEdit(built)));
  ASSERT_EQ(p->Slides().Count(), 1u);
  EXPECT_EQ(p->Slides().Item(0).SlideId, 300u);
}

TEST(PresentationLoad, SlideWithoutPersistObjectIsLeftOutWithAWarning) {
  // Persist id 77 is not in the directory, which holds ids 1 to 3. Slide 257 and its text "lost"
  // cannot be placed.
  auto built = buildDocument(concat({slidePersist(3, 256), slidePersist(77, 257), chars(u"lost")}), 1);
  const auto p = load(built.stream.bytes, currentUser(addEdit(built)));
  ASSERT_EQ(p->Slides().Count(), 1u);
  ASSERT_EQ(p->Warnings().size(), 1u);
  EXPECT_THAT(p->Warnings()[0], HasSubstr("Invalid Slide Persist"));
  EXPECT_EQ(p->Slides().Item(0).Title, u"") << "the left-out slide's text is not given to another slide";
}

TEST(PresentationLoad, TagsOfTheDocument) {
  const Bytes tags = container(
      rt::kList, {container(rt::kProgTags, {container(rt::kProgStringTag, {chars(u"Offset"), chars(u"$1A2B")}),
                                            container(rt::kProgStringTag, {chars(u"Word"), chars(u"abc")})})});
  auto built = buildDocument(kTwoSlides, 2, tags);
  const auto p = load(built.stream.bytes, currentUser(addEdit(built)));
  EXPECT_EQ(p->Tags().Count(), 2u);
  // The lookup ignores case ("offset" finds "Offset"). A leading $ reads the rest as hex: 0x1A2B
  // is 4096 + 2560 + 32 + 11 = 6699.
  EXPECT_EQ(p->Tags().ValueAsInt(u"offset"), 6699);
  // A value that is not a number and a missing name both give -1.
  EXPECT_EQ(p->Tags().ValueAsInt(u"Word"), -1);
  EXPECT_EQ(p->Tags().ValueAsInt(u"Missing"), -1);
}

TEST(PresentationLoad, ClosedAfterLoadWithoutKeepOpen) {
  auto built = buildDocument(kTwoSlides, 2);
  // Titles are read during load and stay available, but slide texts need the document stream,
  // which is already closed.
  const auto p = load(built.stream.bytes, currentUser(addEdit(built)), {.ReadTimings = false, .KeepOpen = false});
  EXPECT_FALSE(p->IsOpen());
  EXPECT_EQ(p->Slides().Item(0).Title, u"First");
  EXPECT_THROW(ReadSlideTexts(p->Slides().Item(0)), ReadError);
}

// One refusal case: a builder for the streams, the words the error must contain, and whether the
// encryption error is expected.
struct Refusal {
  const char* name;
  // A function rather than bytes, so each case builds its file only when the test runs.
  std::function<std::vector<TestStream>()> streams;
  const char* words;
  bool encrypted;
};

// A crypt session container is added as persist id 5, so a user edit given cryptSession 5 names
// it. `token` goes into the current user record.
std::vector<TestStream> plainFile(uint32_t token, std::optional<uint32_t> cryptSession) {
  auto built = buildDocument(kTwoSlides, 2);
  const uint32_t session = built.stream.add(container(rt::kCryptSession10Container, {atom(1, {})}));
  const uint32_t directory = built.stream.add(
      persistDirectory(1, {built.document, built.pages[0], built.pages[1], built.pages[2], session}));
  const uint32_t edit = built.stream.add(userEdit(0, directory, 1, 5, cryptSession));
  return {{u"PowerPoint Document", built.stream.bytes}, {u"Current User", currentUser(edit, token)}};
}

const Refusal kRefusals[] = {
    {"encrypted current user token", [] { return plainFile(TpptCurrentUserAtom::kEncryptedToken, {}); }, "encrypted",
     true},
    {"encryption session in the user edit", [] { return plainFile(TpptCurrentUserAtom::kPlainToken, 5); }, "encrypted",
     true},
    {"encrypted summary stream",
     [] {
       auto streams = plainFile(TpptCurrentUserAtom::kPlainToken, {});
       streams.push_back({u"EncryptedSummary", {1, 2, 3}});
       return streams;
     },
     "encrypted", true},
    {"PowerPoint 4 file", [] { return std::vector<TestStream>{{u"PP40", Bytes(100, 1)}}; }, "PowerPoint 95 or older",
     false},
    {"no document stream", [] { return std::vector<TestStream>{{u"WordDocument", Bytes(100, 1)}}; },
     "Can't open PowerPoint stream.", false},
    {"no user edit at all",
     [] { return std::vector<TestStream>{{u"PowerPoint Document", buildDocument(kTwoSlides, 2).stream.bytes}}; },
     "no user edit", false},
};

// Makes gtest print a case by its name instead of the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusedPresentation : public ::testing::TestWithParam<Refusal> {};

// The handler that runs must match `encrypted`, and either way the message must contain the case's
// words.
TEST_P(RefusedPresentation, FailsWithItsReason) {
  const auto& refusal = GetParam();
  try {
    TPresentation::CreateFromBytes(buildCompoundFile(refusal.streams()).bytes);
    // Reached only if loading did not throw.
    FAIL() << "loaded";
  } catch (const EncryptedFileError& error) {
    EXPECT_TRUE(refusal.encrypted) << error.what();
    EXPECT_THAT(error.what(), HasSubstr(refusal.words));
  } catch (const ReadError& error) {
    EXPECT_FALSE(refusal.encrypted) << error.what();
    EXPECT_THAT(error.what(), HasSubstr(refusal.words));
  }
}

// Case names become test names, which gtest requires to be letters, digits and underscores. So
// "PowerPoint 4 file" becomes "PowerPoint_4_file".
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedPresentation, ::testing::ValuesIn(kRefusals), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// Arbitrary bytes, no bytes, an empty path and a missing file each fail with ReadError rather than
// giving an empty presentation.
TEST(PresentationLoad, FilesThatAreNotPresentationsAreErrors) {
  EXPECT_THROW(TPresentation::CreateFromBytes({'h', 'e', 'l', 'l', 'o'}), ReadError);
  EXPECT_THROW(TPresentation::CreateFromBytes({}), ReadError);
  EXPECT_THROW(TPresentation::Create(""), ReadError);
  EXPECT_THROW(TPresentation::Create("tests/data/no-such-file.ppt"), ReadError);
}

} // namespace
} // namespace movelle::pptfile
