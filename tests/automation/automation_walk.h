// Asks every question of a presentation opened through the automation interface: each slide's
// layout, design, transition, headers and footers, colours and background, its notes page and
// every shape (recursing into groups) with its text frame divided by every unit and laid out.
// A question the file cannot answer must raise AutomationError; Refused is told each one.
#pragma once

#include "automation/automation_application.h"
#include "automation/automation_error.h"

#include <functional>

namespace movelle::platform::automation::test {

using Refused = std::function<void(const AutomationError&)>;

inline void ask(const std::function<void()>& question, const Refused& refused) {
  try {
    question();
  } catch (const AutomationError& error) {
    refused(error);
  }
}

inline void walkText(TextFrame& frame, const Refused& refused) {
  ask([&] {
    auto range = frame.TextRange();
    (void)range->Text();
    (void)range->Font();
    (void)frame.Ruler();
    (void)range->Bounds();
    for (TextUnit unit : {TextUnit::Paragraph, TextUnit::Line, TextUnit::Word, TextUnit::Run, TextUnit::Character}) {
      const int count = range->Count(unit);
      for (int i = 1; i <= count && i <= 200; ++i) {
        auto part = range->Item(unit, i);
        (void)part->Font();
        (void)part->ParagraphFormat();
        (void)part->ActionSettings();
        (void)part->IndentLevel();
        (void)part->Bounds();
      }
    }
  }, refused);
}

// Visits every shape of the collection, then of its groups, down to a nesting depth of 40.
inline void forEachShape(Shapes& shapes, const std::function<void(Shape&)>& visit, int depth = 0) {
  if (depth > 40) return;
  for (int n = 1; n <= shapes.Count(); ++n) {
    Shape& shape = shapes.Item(n);
    visit(shape);
    if (shape.Type() == 6 /* group */) forEachShape(shape.GroupItems(), visit, depth + 1);
  }
}

inline void walkShapes(Shapes& shapes, const Refused& refused) {
  forEachShape(shapes, [&](Shape& shape) {
    ask([&] {
      (void)shape.Type();
      (void)shape.AutoShapeType();
      (void)shape.Name();
      (void)shape.Rotation();
      (void)shape.HorizontalFlip();
      (void)shape.Line();
      (void)shape.Fill();
      (void)shape.Adjustments();
      (void)shape.Tags();
    }, refused);
    ask([&] { (void)shape.PlaceholderType(); }, refused);
    ask([&] { (void)shape.MediaType(); }, refused);
    ask([&] { (void)shape.LinkSourceFullName(); }, refused);
    ask([&] { (void)shape.SoundFormat(); }, refused);
    ask([&] { (void)shape.ActionSettings(); }, refused);
    if (shape.HasTextFrame()) walkText(shape.TextFrame(), refused);
  });
}

inline void walkPresentation(Presentation& presentation, const Refused& refused) {
  (void)presentation.PageSetup();
  (void)presentation.Tags();
  ask([&] { walkShapes(presentation.SlideMaster().Shapes(), refused); }, refused);
  ask([&] { (void)presentation.HeadersFooters(); }, refused);
  for (int n = 1; n <= presentation.SlideCount(); ++n) {
    Slide& slide = presentation.Slide(n);
    ask([&] { (void)slide.Layout(); }, refused);
    ask([&] { (void)slide.DesignIndex(); }, refused);
    ask([&] { (void)slide.SlideShowTransition(); }, refused);
    ask([&] { (void)slide.HeadersFooters(); }, refused);
    ask([&] { (void)slide.ColorScheme(); }, refused);
    ask([&] { (void)slide.Background().Fill(); }, refused);
    ask([&] { walkShapes(slide.NotesPage().Shapes(), refused); }, refused);
    ask([&] { walkShapes(slide.Shapes(), refused); }, refused);
  }
}

} // namespace movelle::platform::automation::test
