// Slides, masters and notes pages of the automation interface answered from the file reader's
// slide model (pptfile::TSlide, TMaster).
#pragma once

#include "automation/automation_slide.h"

#include <memory>
#include <vector>

namespace movelle::pptfile {
class TSlide;
class TMaster;
} // namespace movelle::pptfile

namespace movelle::platform::automation {

class FileContext;
class FileShapes;
class FileShape;
class FilePresentation;

// What slides, masters and notes pages share.
class FilePageParts {
public:
  // The notes flag marks a notes page; FileNotesPage passes true here.
  FilePageParts(pptfile::TSlide& page, const FileContext& context, bool notes);
  ~FilePageParts();

  automation::Shapes& Shapes();
  Shape& Background();
  Shape* FindBackground();
  ColorSchemeInfo ColorScheme() const;
  HeadersFootersInfo HeadersFooters() const;
  TagList Tags() const;
  void Export(const ExportRequest& request, bool backgroundOnly, const char* operation) const;
  // Returns the page the parts were built over; page_ is taken from a reference, so it is not
  // null.
  pptfile::TSlide& Model() const { return *page_; }

private:
  pptfile::TSlide* page_;
  const FileContext* context_;
  bool notes_;
  // Owned here, so both are freed when the page object is destroyed.
  std::unique_ptr<FileShapes> shapes_;
  std::unique_ptr<FileShape> background_;
};

// The page operations of a slide, master or notes page, answered by its parts.
template <typename Interface>
class FilePage : public Interface {
public:
  FilePage(pptfile::TSlide& page, const FileContext& context, bool notes) : parts_(page, context, notes) {}
  automation::Shapes& Shapes() override { return parts_.Shapes(); }
  Shape& Background() override { return parts_.Background(); }
  Shape* FindBackground() override { return parts_.FindBackground(); }
  ColorSchemeInfo ColorScheme() const override { return parts_.ColorScheme(); }
  HeadersFootersInfo HeadersFooters() const override { return parts_.HeadersFooters(); }
  TagList Tags() const override { return parts_.Tags(); }
  // Both exports go through one routine in the parts: the flag limits the output to the
  // background, and the string names the operation, "Export" here and "Background.Export" below.
  void Export(const ExportRequest& request) const override { parts_.Export(request, false, "Export"); }
  void ExportBackground(const ExportRequest& request) const override {
    parts_.Export(request, true, "Background.Export");
  }

protected:
  // Each page operation above forwards to this member, so slides, masters and notes pages share
  // one implementation.
  FilePageParts parts_;
};

class FileNotesPage : public FilePage<Page> {
public:
  FileNotesPage(pptfile::TSlide& page, const FileContext& context) : FilePage(page, context, true) {}
};

class FileMaster : public FilePage<Master> {
public:
  FileMaster(pptfile::TMaster& master, const FileContext& context, int designIndex);
  int DesignIndex() const override { return designIndex_; }
  bool IsTitleMaster() const override;
  pptfile::TMaster& Model() const;

private:
  // FilePresentation numbers slide masters from 1 in file order; a title master takes the number
  // of the design it follows, or 0 when none matches.
  int designIndex_;
};

class FileSlide : public FilePage<Slide> {
public:
  FileSlide(pptfile::TSlide& slide, const FileContext& context, FilePresentation& presentation);
  ~FileSlide() override;

  int SlideIndex() const override;
  int SlideID() const override;
  int SlideNumber() const override;
  int Layout() const override;
  bool DisplayMasterShapes() const override;
  bool FollowMasterBackground() const override;
  automation::Master& Master() override;
  int DesignIndex() const override;
  Page& NotesPage() override;
  Page* FindNotesPage() override;
  SlideShowTransitionInfo SlideShowTransition() const override;
  Shape& PasteHeaderFooterItem(Shape& masterPlaceholder) override;

private:
  const FileContext* context_;
  // Not owned; FilePresentation passes itself and owns this slide, so the presentation outlives
  // it.
  FilePresentation* presentation_;
  std::unique_ptr<FileNotesPage> notesPage_;
  // Each shape sits in its own heap object, so references to it survive the vector growing.
  std::vector<std::unique_ptr<FileShape>> pasted_;
};

} // namespace movelle::platform::automation
