// The page objects of the automation interface: slides, masters and notes pages with their
// shapes, background, colour scheme, headers and footers, tags and slide show transition, as
// PowerPoint's Slide, Master and NotesPage report them. Collections count from 1.
#pragma once

#include "automation/automation_export.h"
#include "automation/automation_shape.h"

#include <array>
#include <cstdint>
#include <string>

namespace movelle::platform::automation {

struct ColorSchemeInfo {
  std::array<uint32_t, 8> Colors{}; // ColorScheme.Colors(1..8).RGB, red in the low byte
  uint32_t Color(int index) const;  // from 1; raises beyond 8
};

struct DateAndTimeInfo {
  bool Visible = false;
  bool UseFormat = true; // false: a fixed text
  int Format = 1;        // ppDateTimeFormat
  std::u16string Text;   // the fixed text, or today's date in the format
};

struct HeadersFootersInfo {
  DateAndTimeInfo DateAndTime;
  bool FooterVisible = false;
  std::u16string FooterText;
  bool HeaderVisible = false; // notes pages only
  std::u16string HeaderText;
  bool SlideNumberVisible = false;
};

struct SlideShowTransitionInfo {
  int EffectType = 0;       // as stored in the slide show info
  int EffectDirection = 0;
  int Speed = 3;            // ppTransitionSpeed: 1 slow, 2 medium, 3 fast
  bool AdvanceOnClick = true;
  bool AdvanceOnTime = false;
  float AdvanceTime = 0;    // seconds
  bool Hidden = false;
  bool LoopSoundUntilNext = false;
  std::u16string SoundName; // empty for none
};

// A slide, master or notes page.
class Page {
public:
  virtual ~Page() = default;
  virtual automation::Shapes& Shapes() = 0;
  virtual Shape& Background() = 0; // raises when the page has no background shape
  virtual Shape* FindBackground() = 0; // null when the page has none; raises when it cannot be read
  virtual ColorSchemeInfo ColorScheme() const = 0;
  virtual HeadersFootersInfo HeadersFooters() const = 0;
  virtual TagList Tags() const = 0;
  virtual void Export(const ExportRequest& request) const = 0;
  virtual void ExportBackground(const ExportRequest& request) const = 0;
};

class Master : public Page {
public:
  virtual int DesignIndex() const = 0; // Design.Index
  virtual bool IsTitleMaster() const = 0;
};

class Slide : public Page {
public:
  virtual int SlideIndex() const = 0;  // from 1
  virtual int SlideID() const = 0;
  virtual int SlideNumber() const = 0; // counted from the presentation's first slide number
  virtual int Layout() const = 0;      // ppSlideLayout
  virtual bool DisplayMasterShapes() const = 0;
  virtual bool FollowMasterBackground() const = 0;
  virtual automation::Master& Master() = 0;
  virtual int DesignIndex() const = 0;
  virtual Page& NotesPage() = 0; // raises when the slide has no notes page
  virtual Page* FindNotesPage() = 0; // null when the slide has no notes page
  virtual SlideShowTransitionInfo SlideShowTransition() const = 0;
  // Copies a master's date (16), footer (15) or slide-number (13) placeholder onto the slide
  // (Copy, then Shapes.Paste): the copy shows this slide's date, footer text or number and is
  // named "@RUVazoz:" + the placeholder's name. Raises for any other shape.
  virtual Shape& PasteHeaderFooterItem(Shape& masterPlaceholder) = 0;
};

} // namespace movelle::platform::automation
