#include "pptfile/slide_text.h"

#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/slide_list.h"
#include "pptfile/sv_stream.h"

#include <unordered_set>

namespace movelle::pptfile {

namespace {

constexpr uint32_t kTitleTextType = 0;
constexpr uint32_t kCenterTitleTextType = 6;

bool isTitle(uint32_t textType) { return textType == kTitleTextType || textType == kCenterTitleTextType; }

// The texts found so far. A drawing text that repeats a text-group text is the same placeholder
// text stored twice and is left out; texts within one source are all kept.
struct CollectedTexts {
  std::vector<TSlideText> texts;
  std::unordered_set<std::u16string> groupTexts; // a set, so that many texts do not cost quadratic time
  bool inGroup = true;

  void add(TSlideText text) {
    if (text.Text.empty()) return;
    if (inGroup)
      groupTexts.insert(text.Text);
    else if (groupTexts.count(text.Text))
      return;
    texts.push_back(std::move(text));
  }
};

// Walks a range and every container in it; the enumerator bounds how deep containers nest.
void collectTexts(TRecHdEnumerator records, uint32_t& textType, CollectedTexts& texts) {
  TSvStream& stream = records.Stream();
  for (; !records.Eof(); records.Next()) {
    const TGenericBiff record = records.Current();
    if (record.RecType == rt::kTextHeaderAtom && record.Length >= 4) {
      record.SeekToData();
      textType = stream.ReadDWord();
    } else if (record.RecType == rt::kTextCharsAtom || record.RecType == rt::kTextBytesAtom) {
      texts.add({textType, stream.ReadRecordText(record)});
    } else if (record.IsContainer()) {
      uint32_t innerType = TSlideText::kUnknownType;
      collectTexts(record.GetEnumerator(), innerType, texts);
    }
  }
}

} // namespace

std::vector<TSlideText> ReadSlideTexts(const TSlideListEntry& slide) {
  CollectedTexts texts;
  if (!slide.Record.Stream) throw ReadError("the presentation file is no longer open");
  uint32_t textType = TSlideText::kUnknownType;
  collectTexts(slide.TextGroup(), textType, texts);
  texts.inGroup = false;
  if (!slide.Record.IsContainer()) return std::move(texts.texts);
  auto children = slide.Record.GetEnumerator();
  if (const TGenericBiff* drawing = children.Find(rt::kPPDrawing, TSearchMode::FromFirst)) {
    if (drawing->IsContainer()) {
      uint32_t drawingType = TSlideText::kUnknownType;
      collectTexts(drawing->GetEnumerator(), drawingType, texts);
    }
  }
  return std::move(texts.texts);
}

std::u16string SlideTitle(const TSlideListEntry& slide, const std::vector<TSlideText>& texts) {
  if (!slide.Title.empty()) return slide.Title;
  for (const auto& text : texts)
    if (isTitle(text.TextType)) return text.Text;
  return {};
}

} // namespace movelle::pptfile
