// Drawing a whole slide: the master it follows (background and shapes as its follow flags say),
// its own background, then its shapes; the page fitted into the target rectangle.
#include "pptfile/draw_flags.h"
#include "pptfile/master.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"

#include "swf/draw_canvas.h"

#include <cmath>

namespace movelle::pptfile {

void TSlide::Draw(swf::DrawCanvas& canvas, const swf::RectD& rect, bool masterPass, bool noShapes, bool noBackground,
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
      master->Draw(canvas, pageRect, true, /*noShapes=*/true, false, pictures);
    else if (const TShape* background = Background())
      background->Draw(canvas, draw_flag::kTransform, top, left, pictures);
  }
  if (!noShapes && followsObjects) master->Draw(canvas, pageRect, true, false, /*noBackground=*/true, pictures);
  if (!noShapes)
    if (const TShapes* shapes = Shapes()) shapes->Draw(canvas, draw_flag::kTransform, top, left, pictures, masterPass);
  canvas.restore();
}

} // namespace movelle::pptfile
