// Every presentation of the shared corpus loads, or fails with the reason listed here; a few
// well-known files are checked for what they contain. Runs under the sanitizers.
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/slide_text.h"
#include "text/utf.h"
#include "corpus_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace movelle::pptfile {
namespace {

using ::testing::HasSubstr;

using test::corpusFiles;
using test::kCorpus;

// words must appear in the error message. encrypted says whether an EncryptedFileError is expected
// rather than a plain ReadError.
struct ExpectedFailure {
  const char* words;
  bool encrypted;
};

// Files that cannot be read, with the words their error must contain.
const std::map<std::string, ExpectedFailure> kExpectedFailures = {
    {"Password_Protected-hello.ppt", {"encrypted", true}},
    {"Password_Protected-np-hello.ppt", {"encrypted", true}},
    {"cryptoapi-proc2356.ppt", {"encrypted", true}},
    {"ppt_with_png_encrypted.ppt", {"encrypted", true}},
    {"pp40only.ppt", {"PowerPoint 95 or older", false}},
    // Encrypted Office 2007 packages dressed as .ppt.
    {"clusterfuzz-testcase-minimized-POIFuzzer-5429732352851968.ppt", {"Office 2007", true}},
    {"clusterfuzz-testcase-minimized-POIFuzzer-6411649193738240.ppt", {"Office 2007", true}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-4624961081573376.ppt", {"Office 2007", true}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-4838893004128256.ppt", {"Office 2007", true}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-5231088823566336.ppt", {"Office 2007", true}},
    // Cut short: the "Current User" stream's sectors lie beyond the end of the file, and the
    // document stream has no intact user edit of its own.
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-6360479850954752.ppt", {"beyond the end of the compound file", false}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-6614960949821440.ppt", {"beyond the end of the compound file", false}},
    // Record lengths that overrun their containers.
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-5018229722382336.ppt", {"runs past the end of its container", false}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-6192650357112832.ppt", {"runs past the end of its container", false}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-5962760801091584.ppt", {"runs past the end of its container", false}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-6032591399288832.ppt", {"runs past the end of its container", false}},
    // "Current User" is a storage, and the stream's records break off before any user edit.
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-6710128412590080.ppt", {"no user edit", false}},
};

// The parameter is a file name inside kCorpus.
class CorpusFile : public ::testing::TestWithParam<std::string> {};

// A file that loads must not be listed, and then every slide's text must read without throwing. A
// file that fails must be listed with the matching error kind and words.
TEST_P(CorpusFile, LoadsOrFailsWithItsListedReason) {
  const std::string name = GetParam();
  const auto expected = kExpectedFailures.find(name);
  try {
    const auto presentation = TPresentation::Create((kCorpus / name).string());
    // The message is only built when the assertion fails, that is, when the entry exists, so
    // expected->second is never read through the end iterator.
    ASSERT_EQ(expected, kExpectedFailures.end()) << "loaded, but listed to fail with: " << expected->second.words;
    for (const auto& slide : presentation->Slides().Items()) EXPECT_NO_THROW(ReadSlideTexts(slide)) << slide.SlideId;
  } catch (const EncryptedFileError& error) {
    // ASSERT returns here on an unlisted file, before expected is dereferenced below.
    ASSERT_NE(expected, kExpectedFailures.end()) << error.what();
    EXPECT_TRUE(expected->second.encrypted) << error.what();
    EXPECT_THAT(error.what(), HasSubstr(expected->second.words));
  } catch (const ReadError& error) {
    ASSERT_NE(expected, kExpectedFailures.end()) << error.what();
    EXPECT_FALSE(expected->second.encrypted) << error.what();
    EXPECT_THAT(error.what(), HasSubstr(expected->second.words));
  }
}

// Each file name becomes a test name by turning everything but letters and digits into
// underscores.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFile, ::testing::ValuesIn(corpusFiles()),
                         [](const auto& info) { return test::testNameOf(info.param); });

// corpusFiles swallows directory errors and returns an empty list, which would leave the
// parameterised suite with no cases. This count catches that, and the loop keeps kExpectedFailures
// in step with the files on disk.
TEST(Corpus, IsPresentAndEveryListedFailureExists) {
  const auto files = corpusFiles();
  ASSERT_GT(files.size(), 50u) << "the shared corpus is missing";
  for (const auto& [name, failure] : kExpectedFailures)
    EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
}

// One UTF-8 title per slide in list order, taken by SlideTitle from that slide's texts.
std::vector<std::string> titlesOf(const TPresentation& presentation) {
  std::vector<std::string> titles;
  for (const auto& slide : presentation.Slides().Items())
    titles.push_back(text::utf16ToUtf8(SlideTitle(slide, ReadSlideTexts(slide))));
  return titles;
}

TEST(Corpus, BasicFile) {
  const auto p = TPresentation::Create((kCorpus / "basic_test_ppt_file.ppt").string());
  EXPECT_EQ(p->PageSetup().SlideWidth, 720);
  EXPECT_EQ(p->PageSetup().SlideHeight, 540);
  // Titles compare as UTF-8 strings against the literals.
  EXPECT_THAT(titlesOf(*p), ::testing::ElementsAre("This is a test title", "This is the title on page 2"));
  EXPECT_EQ(p->Author(), u"Hogwarts");
  EXPECT_EQ(p->Title(), u"This is a test title");
  EXPECT_EQ(p->Company(), u"Torchbox");
  EXPECT_EQ(p->Masters().Count(), 1u);
  // Two notes pages for the two slides.
  EXPECT_EQ(p->NotesPages().Count(), 2u);
}

// Slides must keep the order of the slide list, not the order of their ids: 256, 258, 257.
TEST(Corpus, SlideOrderIsTheListOrder) {
  const auto p = TPresentation::Create((kCorpus / "incorrect_slide_order.ppt").string());
  std::vector<uint32_t> ids;
  for (const auto& slide : p->Slides().Items()) ids.push_back(slide.SlideId);
  EXPECT_THAT(ids, ::testing::ElementsAre(256, 258, 257));
}

TEST(Corpus, ChineseAndJapaneseTextComesOutAsWritten) {
  const auto p = TPresentation::Create((kCorpus / "bug55902-mixedFontChineseCharacters.ppt").string());
  ASSERT_EQ(p->Slides().Count(), 1u);
  const auto texts = ReadSlideTexts(p->Slides().Item(0));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(text::utf16ToUtf8(texts[0].Text), "Single byte\r複数の文字\rカタカナ\rﾊﾝｶｸ\r表十ソ\r𠮟\r表Mixパﾋﾟ𠮟")
      << "paragraphs are separated by carriage returns; the character outside the BMP survives";
  // The face names must survive as UTF-16 text from the font collection, here a full-width East
  // Asian name.
  std::vector<std::string> fonts;
  for (const auto& font : p->Fonts().Items()) fonts.push_back(text::utf16ToUtf8(font.FaceName));
  EXPECT_THAT(fonts, ::testing::Contains("ＭＳ Ｐゴシック"));
}

// Document properties stored in an East Asian code page must come out as the same Unicode text.
TEST(Corpus, PropertiesInAnEastAsianCodePage) {
  const auto p = TPresentation::Create((kCorpus / "bug57820-initTableNullRefrenceException.ppt").string());
  EXPECT_EQ(text::utf16ToUtf8(p->Author()), "ジョンシャーフ");
  EXPECT_EQ(text::utf16ToUtf8(p->Title()), "PowerPoint プレゼンテーション");
}

} // namespace
} // namespace movelle::pptfile
