// Pictures of slides, backgrounds and shapes written to files for the slide builder. PowerPoint's
// own export is asked first; when it cannot draw (our automation model answers from the file
// and may not), the file reader's drawing paints the same picture.
#pragma once

#include "automation/automation_export.h"

#include <filesystem>
#include <memory>

namespace movelle::pptfile {
class TPictureSource;
class TPresentation;
class TShape;
class TSlide;
} // namespace movelle::pptfile
namespace movelle::platform::automation {
class Page;
class Shape;
} // namespace movelle::platform::automation

namespace movelle::engine {

struct TExportedShape {
  double Left = 0, Top = 0; // where the picture's corner stands on the slide, in points
  int Width = 0, Height = 0; // the picture's size in pixels
  // The fill transparency is already in the picture's alpha (no colour transform needed).
  bool TransparencyInImage = false;
};

class TPictureExporter {
public:
  explicit TPictureExporter(const pptfile::TPresentation& file);
  ~TPictureExporter();
  TPictureExporter(const TPictureExporter&) = delete;
  TPictureExporter& operator=(const TPictureExporter&) = delete;

  // The file reader's page of a slide (from 1) or master (from 0); null when it has none.
  pptfile::TSlide* SlidePage(int slideIndex) const;

  // The whole page (or only its background) at the requested size.
  void ExportPage(const platform::automation::Page& page, pptfile::TSlide* model,
                  const platform::automation::ExportRequest& request, bool backgroundOnly) const;
  // One shape without rotation; `model` is the file reader's shape of the same id (may be null).
  TExportedShape ExportShape(const platform::automation::Shape& shape, pptfile::TShape* model,
                             const platform::automation::ExportRequest& request,
                             const platform::automation::ShapeExportVariant& variant) const;

private:
  const pptfile::TPresentation& file_;
  std::unique_ptr<pptfile::TPictureSource> pictures_;
};

} // namespace movelle::engine
