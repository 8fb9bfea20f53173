// A text frame laid out by a fixed rule, for tests of the text conversion: every character is
// half its font size wide and lines are 1.2 times the font size high; lines break after "\r"
// and "\v" and wherever a test asks. Ranges answer Paragraphs, Lines, Runs (equal font and
// action), Words (a word with the spaces after it) and Characters like PowerPoint's, and their
// bounds are the union of their characters' boxes. Also: reading back a saved movie's tags.
#pragma once

#include "automation/automation_text.h"
#include "swf/movie/flash_movie.h"
#include "swf/format/swf_reader.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace movelle::engine::test {

namespace automation = platform::automation;

automation::FontInfo font(float size, uint32_t color = 0, bool bold = false, bool italic = false,
                          bool underline = false);
automation::ActionSettingInfo clickAction(int action, std::u16string address = {}, std::u16string subAddress = {});

class FakeTextModel {
public:
  struct Char {
    char16_t Code;
    automation::FontInfo Font;
    automation::ActionSettingInfo Click;
    automation::BoundRect Box;
  };

  FakeTextModel(float left, float top, float marginLeft = 7.2f) : left_(left), top_(top), marginLeft_(marginLeft) {}

  // Appends text in a font; "\r" ends a paragraph, "\v" breaks the line.
  FakeTextModel& Add(std::u16string text, automation::FontInfo font, automation::ActionSettingInfo click = {});
  // The next character starts a new line (a wrap).
  FakeTextModel& Wrap();
  // The format and level of the paragraph being added.
  FakeTextModel& Format(automation::ParagraphFormatInfo format, int indentLevel = 1);
  automation::RulerInfo Ruler;
  // Runs change with the format only (as in files, where links are kept apart from formats).
  bool RunsFollowFormatOnly = false;

  // The frame to convert; the model must outlive it.
  std::unique_ptr<automation::TextFrame> Frame() const;

  std::u16string Text;
  std::vector<Char> Chars;
  std::vector<size_t> LineStarts{0};
  struct Paragraph {
    size_t Start;
    automation::ParagraphFormatInfo Format;
    int IndentLevel;
  };
  std::vector<Paragraph> Paragraphs{{0, {}, 1}};
  float MarginLeft() const { return marginLeft_; }

private:
  float left_, top_, marginLeft_;
  float x_ = 0, y_ = 0, lineHeight_ = 0;
  bool lineStarted_ = false;
};

// Every parsed tag of the saved movie, the tags inside sprites included, in file order.
std::vector<swf::TSWFTag> savedTags(swf::TFlashMovie& movie);
// The same for a movie file.
std::vector<swf::TSWFTag> fileTags(const std::filesystem::path& file);

template <class T> std::vector<T> tagsOf(const std::vector<swf::TSWFTag>& tags) {
  std::vector<T> found;
  for (const auto& tag : tags)
    if (const T* typed = std::get_if<T>(&tag.AsVariant())) found.push_back(*typed);
  return found;
}

} // namespace movelle::engine::test
