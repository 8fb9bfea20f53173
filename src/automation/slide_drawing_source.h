// What the presentation drawing gets from the platform: decoded bitmap pictures (as the stored
// picture source) and the laid-out lines of text frames, laid out as the slide movies lay them out
// (the greedy layout measuring text in the installed metric-compatible fonts), so that pictures
// of slides and shapes show text where the movies show it. Each frame is laid out once for the
// life of the source (again when its text has changed). A master's texts show on each slide with
// that slide's field values and header and footer items.
#pragma once

#include "automation/stored_picture_source.h"
#include "automation/text_measurer.h"

#include "pptfile/text_layout_source.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace movelle::platform {

class SlideDrawingSource final : public StoredPictureSource, public pptfile::TTextLayoutSource {
public:
  explicit SlideDrawingSource(PictureLimits limits = {});
  ~SlideDrawingSource() override;

  const pptfile::TTextLayoutSource* TextLayouts() const override { return this; }
  std::shared_ptr<const pptfile::TLaidOutText> Layout(const pptfile::TTextFrame& frame) const override;
  // As the automation's slides read them: fields filled with the slide's values, and the header
  // and footer items the slide's settings show, reading what a pasted copy reads.
  const pptfile::TTextFrame* ShownOn(const pptfile::TTextFrame& frame, const pptfile::TSlide& slide) const override;
  bool ShowsHeaderFooterItem(const pptfile::TShape& placeholder, const pptfile::TSlide& slide) const override;

private:
  struct LaidOut {
    std::u16string text; // the frame's text when it was laid out: a frame edited since is laid out again
    std::shared_ptr<const pptfile::TLaidOutText> lines;
  };
  SystemTextMeasurer measurer_;
  // Keyed by the frame, which lives as long as its presentation.
  mutable std::map<const pptfile::TTextFrame*, LaidOut> laidOut_;
  // A master's frames as they show on slides; null where a frame shows as it is.
  mutable std::map<std::pair<const pptfile::TTextFrame*, const pptfile::TSlide*>, std::unique_ptr<pptfile::TTextFrame>>
      shown_;
};

} // namespace movelle::platform
