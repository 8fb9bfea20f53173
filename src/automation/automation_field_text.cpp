#include "automation/automation_field_text.h"

#include <map>

namespace movelle::platform::automation {

namespace {

using pptfile::TTextFrame;

// Positions and characters of a text whose field characters grow into their values.
class FieldFilling {
public:
  FieldFilling(const TTextFrame& frame, const FieldValues& values) {
    for (const pptfile::TTextField& field : frame.Fields)
      if (field.Position < frame.Text.size()) fields_.emplace(field.Position, &FieldValueOf(field.Kind, values));
  }

  // Where the character at old 0-based `position` stands once the fields are filled.
  size_t Moved(size_t position) const {
    size_t moved = position;
    for (const auto& [at, value] : fields_) {
      if (at >= position) break;
      moved = moved + value->size() - 1;
    }
    return moved;
  }

  // The characters of `text`, which starts at old position `from`, with the fields filled.
  std::u16string Filled(const std::u16string& text, size_t from) const {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      const auto field = fields_.find(from + i);
      if (field != fields_.end()) out += *field->second;
      else out += text[i];
    }
    return out;
  }

  // The new count of `count` characters that started at old position `from`.
  uint32_t Count(size_t from, uint32_t count) const { return uint32_t(Moved(from + count) - Moved(from)); }

private:
  std::map<size_t, const std::u16string*> fields_;
};

} // namespace

const std::u16string& FieldValueOf(pptfile::TTextFieldKind kind, const FieldValues& values) {
  switch (kind) {
  case pptfile::TTextFieldKind::SlideNumber: return values.SlideNumber;
  case pptfile::TTextFieldKind::Header: return values.Header;
  case pptfile::TTextFieldKind::Footer: return values.Footer;
  default: return values.Date; // every kind of date and time reads the slide's date
  }
}

TTextFrame FillFields(const TTextFrame& frame, const FieldValues& values) {
  const FieldFilling filling(frame, values);
  TTextFrame filled = frame;
  filled.Text = filling.Filled(frame.Text, 0);
  for (pptfile::TParagraph& paragraph : filled.Paragraphs) {
    const size_t paragraphStart = paragraph.Start > 0 ? paragraph.Start - 1 : 0;
    for (pptfile::TPortion& run : paragraph.Portions) {
      const size_t runStart = paragraphStart + (run.Start > 0 ? run.Start - 1 : 0);
      run.Text = filling.Filled(run.Text, runStart);
      run.CharCount = filling.Count(runStart, run.CharCount);
      run.Start = uint32_t(filling.Moved(runStart) - filling.Moved(paragraphStart) + 1);
    }
    paragraph.Text = filling.Filled(paragraph.Text, paragraphStart);
    paragraph.CharCount = filling.Count(paragraphStart, paragraph.CharCount);
    paragraph.Start = uint32_t(filling.Moved(paragraphStart) + 1);
  }
  for (pptfile::TTextSpecInfo& info : filled.SpecInfos) {
    const size_t start = info.Start > 0 ? info.Start - 1 : 0;
    info.CharCount = filling.Count(start, info.CharCount);
    info.Start = uint32_t(filling.Moved(start) + 1);
  }
  for (pptfile::TTextLink& link : filled.Links) {
    link.Begin = uint32_t(filling.Moved(link.Begin));
    link.End = uint32_t(filling.Moved(link.End));
  }
  filled.Fields.clear();
  filled.HasText = !filled.Text.empty();
  return filled;
}

TTextFrame ReplaceText(const TTextFrame& frame, const std::u16string& text) {
  TTextFrame replaced = frame;
  const uint32_t count = uint32_t(text.size() + 1); // the last run also covers the text's end
  pptfile::TParagraph paragraph = frame.Paragraphs.empty() ? pptfile::TParagraph{} : frame.Paragraphs.front();
  pptfile::TPortion run = paragraph.FirstPortion();
  run.Start = 1;
  run.Text = text;
  run.CharCount = count;
  paragraph.Start = 1;
  paragraph.Text = text;
  paragraph.CharCount = count;
  paragraph.Portions = {run};
  replaced.Paragraphs = {paragraph};
  replaced.Text = text;
  if (!replaced.SpecInfos.empty()) replaced.SpecInfos = {{replaced.SpecInfos.front().Language, count, 1}};
  replaced.Links.clear();
  replaced.Fields.clear();
  replaced.HasText = !text.empty();
  return replaced;
}

} // namespace movelle::platform::automation
