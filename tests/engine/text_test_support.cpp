/*
 * Implements the fake text frame and ranges over a FakeTextModel, plus helpers that build fonts
 * and click actions and read a movie's tags back. Add appends each character to Chars and Text
 * together, so an index into one is an index into the other, and records line and paragraph starts
 * as it goes. A FakeRange is only a window [start, start + length) on the model; each unit query
 * cuts the whole text with a predicate and clips the parts to that window, and Item wraps one part
 * in a new range. Frames and ranges keep a pointer to the model, so it must outlive them.
 */
#include "text_test_support.h"

#include "automation/automation_enums.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace movelle::engine::test {
namespace {

// Every field compared here starts a new run when it differs between neighbours.
bool sameFont(const automation::FontInfo& a, const automation::FontInfo& b) {
  return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
         a.Underline == b.Underline && a.ColorRgb == b.ColorRgb && a.Superscript == b.Superscript &&
         a.Subscript == b.Subscript;
}

// Only space and tab end a word; other whitespace does not.
bool isSpace(char16_t c) { return c == u' ' || c == u'\t'; }

using Parts = std::vector<std::pair<size_t, size_t>>;

class FakeRange : public automation::TextRange {
public:
  FakeRange(const FakeTextModel& model, size_t start, size_t length) : model_(&model), start_(start), length_(length) {}

  std::u16string Text() const override { return model_->Text.substr(start_, length_); }
  // Starts are 1-based, as automation ranges count them.
  int Start() const override { return int(start_) + 1; }
  int Length() const override { return int(length_); }
  int IndentLevel() const override { return paragraph().IndentLevel; }
  automation::FontInfo Font() const override {
    // The first character's font, read at the last character for an empty range at the end; only
    // Size is marked kMixed when characters differ, every other field comes from the first
    // character.
    automation::FontInfo font = model_->Chars[std::min(start_, model_->Chars.size() - 1)].Font;
    for (size_t i = start_; i < start_ + length_; ++i)
      if (model_->Chars[i].Font.Size != font.Size) font.Size = automation::kMixed;
    return font;
  }
  automation::ParagraphFormatInfo ParagraphFormat() const override { return paragraph().Format; }
  automation::ActionSettingsInfo ActionSettings() const override {
    // The first character's click, with the second setting left empty.
    return {model_->Chars[std::min(start_, model_->Chars.size() - 1)].Click, {}};
  }
  int Count(automation::TextUnit unit) const override { return int(pieces(unit).size()); }
  // Indexes are 1-based; anything outside 1..Count throws out_of_range, and each call recomputes
  // the parts.
  std::unique_ptr<automation::TextRange> Item(automation::TextUnit unit, int index) const override {
    const Parts parts = pieces(unit);
    if (index < 1 || index > int(parts.size())) throw std::out_of_range("no such item");
    return std::make_unique<FakeRange>(*model_, parts[size_t(index - 1)].first, parts[size_t(index - 1)].second);
  }
  automation::BoundRect Bounds() const override {
    // Union of the characters' boxes; an empty range returns a default rectangle instead of the
    // sentinels.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (size_t i = start_; i < start_ + length_; ++i) {
      const auto& box = model_->Chars[i].Box;
      left = std::min(left, box.Left);
      top = std::min(top, box.Top);
      right = std::max(right, box.Left + box.Width);
      bottom = std::max(bottom, box.Top + box.Height);
    }
    if (length_ == 0) return {};
    return {left, top, right - left, bottom - top};
  }

private:
  // The last paragraph starting at or before this range; Paragraphs stay sorted because Add only
  // appends.
  const FakeTextModel::Paragraph& paragraph() const {
    const FakeTextModel::Paragraph* found = &model_->Paragraphs.front();
    for (const auto& p : model_->Paragraphs)
      if (p.Start <= start_) found = &p;
    return *found;
  }

  // Parts of the whole text cut where `cut(i)` says a new part starts at i, clipped to this range.
  template <class Cut> Parts split(Cut cut) const {
    Parts all;
    size_t from = 0;
    // Starting at 1 lets `cut` read i - 1; i == size closes the last part. For "ab\rc" cut after
    // the "\r", the parts are (0,3) and (3,1), and a range at 1 of length 2 keeps only (1,2).
    // Empty text gives no parts.
    for (size_t i = 1; i <= model_->Text.size(); ++i)
      if (i == model_->Text.size() || cut(i)) {
        all.emplace_back(from, i - from);
        from = i;
      }
    Parts clipped;
    for (const auto& [start, length] : all) {
      const size_t a = std::max(start, start_), b = std::min(start + length, start_ + length_);
      if (a < b) clipped.emplace_back(a, b - a);
    }
    return clipped;
  }

  Parts pieces(automation::TextUnit unit) const {
    const auto& text = model_->Text;
    const auto& chars = model_->Chars;
    // The "\r" stays at the end of the paragraph it closes.
    const auto afterBreak = [&](size_t i) { return text[i - 1] == u'\r'; };
    switch (unit) {
    case automation::TextUnit::Paragraph: return split(afterBreak);
    // Lines break exactly at the starts recorded by Wrap.
    case automation::TextUnit::Line:
      return split([&](size_t i) {
        return std::find(model_->LineStarts.begin(), model_->LineStarts.end(), i) != model_->LineStarts.end();
      });
    case automation::TextUnit::Run:
      // A run also breaks after a paragraph end and, unless RunsFollowFormatOnly is set, where the
      // click action changes.
      return split([&](size_t i) {
        return afterBreak(i) || !sameFont(chars[i].Font, chars[i - 1].Font) ||
               (!model_->RunsFollowFormatOnly && !(chars[i].Click == chars[i - 1].Click));
      });
    case automation::TextUnit::Word:
      // A word keeps its trailing spaces: "Hi yo" gives "Hi " and "yo".
      return split([&](size_t i) { return afterBreak(i) || (isSpace(text[i - 1]) && !isSpace(text[i])); });
    case automation::TextUnit::Character: return split([](size_t) { return true; });
    }
    return {};
  }

  const FakeTextModel* model_;
  size_t start_, length_;
};

class FakeFrame : public automation::TextFrame {
public:
  explicit FakeFrame(const FakeTextModel& model) : model_(&model) {}
  // Margins are fixed except the left one, which the model sets; an empty model reports no text.
  bool HasText() const override { return !model_->Text.empty(); }
  std::unique_ptr<automation::TextRange> TextRange() const override {
    return std::make_unique<FakeRange>(*model_, 0, model_->Text.size());
  }
  float MarginLeft() const override { return model_->MarginLeft(); }
  float MarginTop() const override { return 3.6f; }
  float MarginRight() const override { return 7.2f; }
  float MarginBottom() const override { return 3.6f; }
  bool WordWrap() const override { return true; }
  automation::RulerInfo Ruler() const override { return model_->Ruler; }

private:
  const FakeTextModel* model_;
};

} // namespace

automation::FontInfo font(float size, uint32_t color, bool bold, bool italic, bool underline) {
  // Every field not set here keeps its default, so superscript and subscript are off.
  automation::FontInfo info;
  info.Name = u"Arial";
  info.Size = size;
  info.ColorRgb = color;
  info.Bold = bold;
  info.Italic = italic;
  info.Underline = underline;
  return info;
}

automation::ActionSettingInfo clickAction(int action, std::u16string address, std::u16string subAddress) {
  automation::ActionSettingInfo click;
  click.Action = action;
  click.Hyperlink.Address = std::move(address);
  click.Hyperlink.SubAddress = std::move(subAddress);
  return click;
}

FakeTextModel& FakeTextModel::Add(std::u16string text, automation::FontInfo font, automation::ActionSettingInfo click) {
  for (char16_t c : text) {
    if (!lineStarted_) {
      const int level = Paragraphs.back().IndentLevel;
      // Levels are 1-based; a level past the ruler's entries, or an empty ruler, indents 0. With
      // levels {0, 27} at level 1, x = 100 + 7.2 + 27 = 134.2.
      const float indent = size_t(level) <= Ruler.Levels.size() ? Ruler.Levels[size_t(level - 1)].LeftMargin : 0;
      x_ = left_ + marginLeft_ + indent;
      lineStarted_ = true;
    }
    const float width = font.Size / 2, height = font.Size * 1.2f;
    // The "\r" and "\v" marks get boxes and stay in Text like any character.
    Chars.push_back({c, font, click, {x_, top_ + y_, width, height}});
    Text += c;
    x_ += width;
    // A line is as tall as its tallest character.
    lineHeight_ = std::max(lineHeight_, height);
    if (c == u'\r' || c == u'\v') {
      Wrap();
      // The new paragraph starts after the "\r" and copies format and level, so Format is needed
      // only where they change.
      if (c == u'\r') Paragraphs.push_back({Text.size(), Paragraphs.back().Format, Paragraphs.back().IndentLevel});
    }
  }
  return *this;
}

FakeTextModel& FakeTextModel::Wrap() {
  y_ += lineHeight_;
  lineHeight_ = 0;
  lineStarted_ = false;
  // A repeated Wrap adds no empty line, and with lineHeight_ already 0 it does not move y_ either.
  if (LineStarts.back() != Text.size()) LineStarts.push_back(Text.size());
  return *this;
}

FakeTextModel& FakeTextModel::Format(automation::ParagraphFormatInfo format, int indentLevel) {
  // Applies to the last paragraph, so call it after a "\r" to format the next one.
  Paragraphs.back().Format = std::move(format);
  Paragraphs.back().IndentLevel = indentLevel;
  return *this;
}

std::unique_ptr<automation::TextFrame> FakeTextModel::Frame() const { return std::make_unique<FakeFrame>(*this); }

namespace {
void collect(const std::vector<swf::TSWFTagInfo>& infos, std::vector<swf::TSWFTag>& out) {
  for (const auto& info : infos) {
    // Depth first: each tag comes before the tags inside it, and infos without a parsed object are
    // skipped.
    if (info.TagObject) out.push_back(*info.TagObject);
    collect(info.SubTags, out);
  }
}

std::vector<swf::TSWFTag> parsedTags(swf::TSWFStreamReader& reader) {
  // The body must be read before Tags() holds anything.
  reader.ReadBody();
  std::vector<swf::TSWFTag> tags;
  collect(reader.Tags(), tags);
  return tags;
}
} // namespace

std::vector<swf::TSWFTag> savedTags(swf::TFlashMovie& movie) {
  swf::TSWFStreamReader reader;
  reader.LoadFromBytes(movie.SaveToBytes());
  return parsedTags(reader);
}

std::vector<swf::TSWFTag> fileTags(const std::filesystem::path& file) {
  swf::TSWFStreamReader reader;
  reader.LoadFromFile(file);
  return parsedTags(reader);
}

} // namespace movelle::engine::test
