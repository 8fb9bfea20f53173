/*
 * Reads a slide's title and tag values through the automation interface and cleans them for the
 * slide index. The title and the notes fallback catch any std::exception from the automation calls
 * and treat the text as missing, while reading the tag itself lets exceptions pass. frameText
 * returns empty for a shape without text frame or without text, so callers only test the result.
 */
#include "engine/slide_texts.h"

#include "automation/automation_application.h"

#include <algorithm>

namespace movelle::engine {

namespace automation = platform::automation;

namespace {

bool isBlankText(const std::u16string& text) {
  // Every code unit at or below a space counts as blank, and an empty string is blank too, so a
  // missing title also reaches the fallback.
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= u' '; });
}

std::u16string frameText(automation::Shape& shape) {
  if (!shape.HasTextFrame()) return {};
  automation::TextFrame& frame = shape.TextFrame();
  if (!frame.HasText()) return {};
  return frame.TextRange()->Text();
}

void replaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  // Searching resumes after the inserted text, so a replacement containing the searched text is
  // not scanned again.
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool equalsIgnoringCase(const std::u16string& a, std::u16string_view b) {
  // Only ASCII letters are folded, so "ZQNOTE" matches "zqNote" but no other letters are compared
  // without case.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

} // namespace

std::u16string SlideTitle(automation::Slide& slide, int slideNumber) {
  std::u16string title;
  try {
    automation::Shapes& shapes = slide.Shapes();
    if (shapes.HasTitle()) title = frameText(shapes.Title());
  } catch (const std::exception&) {
    title.clear(); // a title that cannot be read is no title
  }
  if (isBlankText(title)) {
    // Slide number 4 gives "Slide 4"; the text is widened character by character, which holds
    // because it is ASCII.
    const std::string fallback = "Slide " + std::to_string(slideNumber);
    return {fallback.begin(), fallback.end()};
  }
  return title;
}

std::u16string CleanTagValue(std::u16string value, bool isTitle) {
  if (isTitle) {
    std::erase(value, u'\v');
    return value;
  }
  replaceAll(value, u"\v", u"\r\n");
  replaceAll(value, u"??", u" ");
  return value;
}

std::u16string SlideTag(automation::Presentation& presentation, int slideNumber, const std::u16string& name) {
  // An out-of-range slide number reads no tags; only zqAdvance answers "False".
  if (slideNumber < 1 || slideNumber > presentation.SlideCount()) return equalsIgnoringCase(name, u"zqAdvance") ? u"False" : u"";
  automation::Slide& slide = presentation.Slide(slideNumber);
  std::u16string value = CleanTagValue(slide.Tags().Item(name), equalsIgnoringCase(name, u"zqTitle"));
  if (value.empty() && equalsIgnoringCase(name, u"zqNote")) {
    try {
      if (automation::Page* page = slide.FindNotesPage()) {
        automation::Shapes& notes = page->Shapes();
        // The second placeholder is read only when the notes page has more than one.
        if (notes.PlaceholderCount() > 1) value = frameText(notes.Placeholder(2));
      }
    } catch (const std::exception&) {
      value.clear(); // notes that cannot be read are no note
    }
  }
  return value;
}

} // namespace movelle::engine
