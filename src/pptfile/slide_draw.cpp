// Drawing a whole slide: the master it follows (background and shapes as its follow flags say,
// the master's texts and header and footer items as they show on the slide), its own
// background, then its shapes; the page fitted into the target rectangle.
#include "pptfile/draw_flags.h"
#include "pptfile/master.h"
#include "pptfile/picture_source.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/shape_types.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "pptfile/text_layout_source.h"

#include "swf/canvas/draw_canvas.h"

#include <cmath>

namespace movelle::pptfile {

namespace {

// The caller's picture source as a master's shapes see it while they are drawn on one slide:
// their texts are laid out and drawn as they show there.
class TShownOnSlideSource final : public TPictureSource, public TTextLayoutSource {
public:
  TShownOnSlideSource(const TPictureSource* inner, const TSlide& slide)
      : inner_(inner), layouts_(inner ? inner->TextLayouts() : nullptr), slide_(slide) {}

  std::shared_ptr<const swf::Image> Decode(const TPictureAtom& picture) const override {
    return inner_ ? inner_->Decode(picture) : nullptr;
  }
  const TTextLayoutSource* TextLayouts() const override { return layouts_ ? this : nullptr; }
  std::shared_ptr<const TLaidOutText> Layout(const TTextFrame& frame) const override {
    const TTextFrame* shown = layouts_->ShownOn(frame, slide_);
    if (!shown) return layouts_->Layout(frame);
    const auto lines = layouts_->Layout(*shown);
    if (!lines) return nullptr;
    auto drawn = std::make_shared<TLaidOutText>(*lines);
    drawn->ShownFrame = shown;
    return drawn;
  }
  bool showsItem(const TShape& placeholder) const {
    return layouts_ && layouts_->ShowsHeaderFooterItem(placeholder, slide_);
  }

private:
  const TPictureSource* inner_;
  const TTextLayoutSource* layouts_;
  const TSlide& slide_;
};

} // namespace

void TSlide::DrawObjectsOn(swf::DrawCanvas& canvas, double top, double left, const TPictureSource* pictures,
                           const TSlide& shownOn, size_t depth) {
  EnsureLoaded();
  // A damaged file may chain masters in a circle.
  if (FollowMasterObjects && master_ && depth < model_->MasterChainLimit())
    master_->DrawObjectsOn(canvas, top, left, pictures, shownOn, depth + 1);
  const TShapes* shapes = Shapes();
  if (!shapes) return;
  const TShownOnSlideSource shown(pictures, shownOn);
  for (const auto& shape : shapes->Items()) {
    // The title and body placeholders are the slide's own to fill; the header and footer items
    // show as the slide's settings say.
    if (shape->Kind == shape_kind::kPlaceholder && !shown.showsItem(*shape)) continue;
    shape->Draw(canvas, draw_flag::kTransform, top + shape->Top, left + shape->Left, &shown);
  }
}

void TSlide::Draw(swf::DrawCanvas& canvas, const swf::RectD& rect, bool noShapes, bool noBackground,
                  const TPictureSource* pictures) {
  EnsureLoaded();
  const TPageSetup& page = Presentation().PageSetup();
  const double pageWidth = page.SlideWidth > 0 ? page.SlideWidth : rect.width();
  const double pageHeight = page.SlideHeight > 0 ? page.SlideHeight : rect.height();
  if (pageWidth <= 0 || pageHeight <= 0) return;

  // The page is drawn in its own points and scaled onto the target when the sizes differ.
  const swf::Matrix2D base = canvas.transform();
  canvas.save();
  const bool pageSized = std::nearbyint(rect.width()) == std::nearbyint(pageWidth) &&
                         std::nearbyint(rect.height()) == std::nearbyint(pageHeight);
  if (!pageSized)
    canvas.setTransform(swf::Matrix2D::scaling(rect.width() / pageWidth, rect.height() / pageHeight)
                            .then(swf::Matrix2D::translation(rect.left, rect.top))
                            .then(base));
  const double top = pageSized ? rect.top : 0, left = pageSized ? rect.left : 0;
  const swf::RectD pageRect{left, top, left + pageWidth, top + pageHeight};

  // Backgrounds first, then master shapes, then the slide's shapes: a slide with a background of
  // its own that follows the master's objects shows them over that background.
  TMaster* master = Master();
  const bool followsBackground = master && FollowMasterBackground;
  const bool followsObjects = master && FollowMasterObjects;
  if (!noBackground) {
    if (followsBackground)
      master->Draw(canvas, pageRect, /*noShapes=*/true, false, pictures);
    else if (const TShape* background = Background())
      background->Draw(canvas, draw_flag::kTransform, top, left, pictures);
  }
  if (!noShapes && followsObjects) master->DrawObjectsOn(canvas, top, left, pictures, *this);
  if (!noShapes)
    if (const TShapes* shapes = Shapes()) shapes->Draw(canvas, draw_flag::kTransform, top, left, pictures);
  canvas.restore();
}

} // namespace movelle::pptfile
