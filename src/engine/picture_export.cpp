/*
 * Writes pictures of pages and shapes to files. Each export first asks the automation page or
 * shape to export itself. Only when that throws an AutomationError and a file reader model is
 * present does it paint the model onto a raster canvas and save that instead. saveImage writes
 * both fallback pictures, and pictureSize reads back what the automation export wrote. SlidePage
 * finds the model slide that the caller passes back as the fallback source.
 */
#include "engine/picture_export.h"

#include "engine/callout_bounds.h"
#include "automation/automation_enums.h"
#include "automation/automation_error.h"
#include "automation/automation_shape.h"
#include "automation/automation_slide.h"
#include "platform/raster_canvas.h"
#include "platform/shape_bitmap.h"
#include "automation/slide_drawing_source.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"

#include <QImage>
#include <QImageReader>

#include <cmath>
#include <stdexcept>

namespace movelle::engine {

namespace automation = platform::automation;

namespace {

// Rescales only when both requested dimensions are positive and differ from the image. A 1000x750
// render with a 720x540 request is smoothly squeezed to 720x540, ignoring aspect ratio. JPEG
// output is converted to RGB32 first because JPEG holds no alpha, and is saved at quality 90; PNG
// uses the default quality. A failed save throws runtime_error.
void saveImage(const QImage& image, const automation::ExportRequest& request) {
  const char* format = request.Format == automation::ImageFormat::Jpeg ? "JPEG" : "PNG";
  QImage out = image;
  if (request.Width > 0 && request.Height > 0 && (out.width() != request.Width || out.height() != request.Height))
    out = out.scaled(request.Width, request.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (request.Format == automation::ImageFormat::Jpeg) out = out.convertToFormat(QImage::Format_RGB32);
  if (!out.save(QString::fromStdString(request.Path), format, request.Format == automation::ImageFormat::Jpeg ? 90 : -1))
    throw std::runtime_error("the picture " + request.Path + " cannot be written");
}

// The runtime_error thrown here is not an AutomationError, so ExportShape's handler does not catch
// it and it reaches the caller.
QSize pictureSize(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  const QSize size = reader.size();
  if (!size.isValid()) throw std::runtime_error("the exported picture " + path + " cannot be read");
  return size;
}

} // namespace

// One drawing source is created here and passed to every fallback drawing of pages and shapes.
TPictureExporter::TPictureExporter(const pptfile::TPresentation& file)
    : file_(file), pictures_(std::make_unique<platform::SlideDrawingSource>()) {}

TPictureExporter::~TPictureExporter() = default;

// Counts from 1. Zero, negatives and numbers past the last slide give null, and the export methods
// then have no fallback.
pptfile::TSlide* TPictureExporter::SlidePage(int slideIndex) const {
  const auto& slides = file_.Model().Slides();
  if (slideIndex < 1 || size_t(slideIndex) > slides.size()) return nullptr;
  return slides[size_t(slideIndex) - 1].get();
}

void TPictureExporter::ExportPage(const automation::Page& page, pptfile::TSlide* model,
                                  const automation::ExportRequest& request, bool backgroundOnly) const {
  try {
    if (backgroundOnly) page.ExportBackground(request);
    else page.Export(request);
    return;
  } catch (const automation::AutomationError&) {
    // Without a model there is nothing to draw instead, so the automation error is rethrown
    // unchanged.
    if (!model) throw;
  }
  const pptfile::TPageSetup& setup = file_.PageSetup();
  // Any dimension not above 0 falls back to the slide's own before fitBitmapSize. The transform
  // then maps slide units onto the bitmap: a 720-wide slide on a 1440-wide bitmap gets x scale 2.
  const platform::FittedBitmapSize size = platform::fitBitmapSize(
      request.Width > 0 ? request.Width : setup.SlideWidth, request.Height > 0 ? request.Height : setup.SlideHeight);
  QImage image(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
  // The white fill gives the page an opaque base under whatever the model draws.
  image.fill(Qt::white);
  {
    // The canvas sits in its own block, so it is destroyed before saveImage reads the image.
    platform::RasterCanvas canvas(image);
    canvas.setTransform(swf::Matrix2D::scaling(size.width / double(setup.SlideWidth), size.height / double(setup.SlideHeight)));
    model->Draw(canvas, {0, 0, setup.SlideWidth, setup.SlideHeight}, backgroundOnly, false, pictures_.get());
  }
  saveImage(image, request);
}

TExportedShape TPictureExporter::ExportShape(const automation::Shape& shape, pptfile::TShape* model,
                                             const automation::ExportRequest& request,
                                             const automation::ShapeExportVariant& variant) const {
  TExportedShape result;
  try {
    shape.Export(request, variant);
    // Width and Height come from the written file in pixels, while Left and Top stay in the
    // shape's points.
    const QSize size = pictureSize(request.Path);
    TBox box{shape.Left(), shape.Top(), shape.Width(), shape.Height()};
    // A picture drawn on a helper slide is reported with its corner at the origin.
    if (variant.OnHelperSlide) box = {};
    else if (shape.Type() != automation::shape_type::kPlaceholder && IsCalloutType(shape.AutoShapeType()))
      box = WidenCalloutBounds(box, shape.Adjustments()); // the picture includes the pointer
    result.Left = box.Left;
    result.Top = box.Top;
    result.Width = size.width();
    result.Height = size.height();
    return result;
  } catch (const automation::AutomationError&) {
    if (!model) throw;
  }
  // The fallback renders at the bitmap's own scale. The request's size is cleared so saveImage
  // keeps that size, and the size is reported unscaled: a 300-pixel-wide bitmap at scale 2 gives
  // Width 150.
  const platform::RenderedBitmap bitmap = platform::renderShapeBitmap(*model, variant.WithoutText, pictures_.get());
  automation::ExportRequest natural = request;
  natural.Width = natural.Height = 0;
  saveImage(bitmap.image, natural);
  result.Left = model->ImageLeft;
  result.Top = model->ImageTop;
  result.Width = static_cast<int>(std::lround(bitmap.image.width() / bitmap.scale));
  result.Height = static_cast<int>(std::lround(bitmap.image.height() / bitmap.scale));
  result.TransparencyInImage = true;
  return result;
}

} // namespace movelle::engine
