/*
 * Builds a frame's paragraphs and character runs. Each paragraph starts as a copy of the inherited
 * paragraph for its indent level, and each run starts from that paragraph's first run. Paragraph
 * runs are read until they reach the text's end. Character runs then fill the paragraphs in order,
 * and fillTexts cuts each paragraph's and run's characters out of the text.
 */
#include "pptfile/text_runs.h"

#include "pptfile/text_byte_reader.h"
#include "pptfile/text_format_apply.h"
#include "pptfile/text_format_codec.h"

#include <algorithm>

namespace movelle::pptfile {

namespace {

// A new paragraph: the inherited paragraph's format, without its place or runs.
TParagraph startParagraph(const TInheritedParagraph& inherited, uint32_t indentLevel) {
  // With no callback, or a null result, the paragraph starts from the default values.
  const TParagraph* base = inherited ? inherited(indentLevel) : nullptr;
  TParagraph paragraph = base ? *base : TParagraph();
  paragraph.Inherited = base;
  paragraph.IndentLevel = indentLevel;
  paragraph.Text.clear();
  paragraph.Portions.clear();
  return paragraph;
}

TPortion startPortion(const TParagraph& paragraph) {
  TPortion portion = paragraph.Inherited ? paragraph.Inherited->FirstPortion() : TPortion();
  portion.Text.clear();
  return portion;
}

// Substring from a 1-based start; a start of 0 or past the end gives an empty string, and substr
// stops the count at the text's end.
std::u16string slice(const std::u16string& text, uint64_t start1, uint64_t count) {
  if (start1 == 0 || start1 > text.size()) return {};
  return text.substr(static_cast<size_t>(start1 - 1), static_cast<size_t>(std::min<uint64_t>(count, text.size())));
}

bool continuesAfter(uint64_t next, const std::u16string& text) {
  const uint64_t length = text.size();
  // Whether another paragraph run may follow once the runs cover up to next - 1. For a 5-character
  // text, next 6 goes on only when the text ends in CR, and next 7 or more stops, so a last count
  // that covers one past the end is accepted.
  if (next > length + 1) return false;
  if (next == length + 1) return !text.empty() && text.back() == u'\r';
  return true;
}

struct CarriedRun {
  TPortion Format;
  uint64_t Remaining = 0;
};

void readCharacterRuns(TTextByteReader& in, const TFontCollection& fonts, TParagraphs& paragraphs) {
  CarriedRun carried;
  for (TParagraph& paragraph : paragraphs) {
    uint64_t left = paragraph.CharCount;
    uint64_t position = 1;
    const auto add = [&](TPortion portion, uint64_t count) {
      // Puts at most what is left of the paragraph into the run and returns the part that did not
      // fit: a run of 10 with 4 left takes 4 and returns 6.
      const uint64_t taken = std::min(count, left);
      portion.Start = static_cast<uint32_t>(position);
      portion.CharCount = static_cast<uint32_t>(taken);
      paragraph.Portions.push_back(std::move(portion));
      position += taken;
      left -= taken;
      return count - taken;
    };
    // A carried remainder goes first into the next paragraph, with its format, and may run on past
    // that paragraph too.
    if (carried.Remaining > 0) carried.Remaining = add(carried.Format, carried.Remaining);
    while (left > 0 && in.HasBytes(4)) {
      const uint32_t count = in.DWord();
      TPortion portion = startPortion(paragraph);
      ApplyCharacterException(ReadCharacterException(in), fonts, portion);
      const uint64_t rest = add(portion, count);
      // Only one remainder is ever carried: after an overflowing run the paragraph is full and the
      // loop ends.
      if (rest > 0) carried = {std::move(portion), rest};
    }
  }
}

void fillTexts(const std::u16string& text, TParagraphs& paragraphs) {
  for (TParagraph& paragraph : paragraphs) {
    paragraph.Text = slice(text, paragraph.Start, paragraph.CharCount);
    if (paragraph.Portions.empty()) {
      TPortion portion = startPortion(paragraph);
      portion.CharCount = paragraph.CharCount;
      paragraph.Portions.push_back(std::move(portion));
    }
    for (TPortion& portion : paragraph.Portions) portion.Text = slice(paragraph.Text, portion.Start, portion.CharCount);
  }
}

} // namespace

TParagraphs ReadStyleTextRuns(std::span<const uint8_t> bytes, const std::u16string& text,
                              const TInheritedParagraph& inherited, const TFontCollection& fonts, std::string& problem) {
  TParagraphs paragraphs;
  TTextByteReader in(bytes, "a paragraph run");
  try {
    uint64_t next = 1;
    while (in.HasBytes(6)) {
      const uint32_t count = in.DWord();
      TParagraph paragraph = startParagraph(inherited, in.Word());
      ApplyParagraphException(ReadParagraphException(in), fonts, paragraph);
      // next is summed in 64 bits, so Start is clamped at UINT32_MAX.
      paragraph.Start = static_cast<uint32_t>(std::min<uint64_t>(next, UINT32_MAX));
      paragraph.CharCount = count;
      paragraphs.push_back(std::move(paragraph));
      next += count;
      if (!continuesAfter(next, text)) break;
    }
    // Character runs begin right after the last paragraph run read, even when that loop stopped
    // early.
    TTextByteReader characters(bytes.subspan(in.Position()), "a character run");
    readCharacterRuns(characters, fonts, paragraphs);
  } catch (const ReadError& error) {
    // On a damaged run, what was read is kept, and fillTexts still gives each paragraph a text and
    // at least one run.
    problem = error.what();
  }
  fillTexts(text, paragraphs);
  return paragraphs;
}

TParagraphs ReadMasterTextRuns(std::span<const uint8_t> bytes, const std::u16string& text,
                               const TInheritedParagraph& inherited) {
  TParagraphs paragraphs;
  TTextByteReader in(bytes, "a master text run");
  uint64_t next = 1;
  while (in.HasBytes(6)) {
    const uint32_t count = in.DWord();
    TParagraph paragraph = startParagraph(inherited, in.Word());
    paragraph.Start = static_cast<uint32_t>(std::min<uint64_t>(next, UINT32_MAX));
    paragraph.CharCount = count;
    paragraphs.push_back(std::move(paragraph));
    next += count;
    if (!continuesAfter(next, text)) break;
  }
  fillTexts(text, paragraphs);
  return paragraphs;
}

TParagraphs WholeTextParagraphs(const std::u16string& text, const TInheritedParagraph& inherited) {
  TParagraphs paragraphs{startParagraph(inherited, 0)};
  paragraphs.front().CharCount = static_cast<uint32_t>(text.size());
  fillTexts(text, paragraphs);
  return paragraphs;
}

} // namespace movelle::pptfile
