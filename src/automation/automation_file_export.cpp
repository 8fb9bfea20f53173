/*
 * Draws a slide page, or a single shape, with the file reader's drawing into a Qt image at the
 * requested size and encodes it as PNG or JPEG into the requested path. Both entry points run
 * their work through reporting, so any failure surfaces as an AutomationError of the caller's
 * object and operation. Pages are scaled from slide units to the picture size. Shapes are drawn
 * either alone, cropped to their drawn extent on a transparent image, or over the slide's
 * background at their own place. A variant that asks for an opaque fill edits the shape itself and
 * restores the fill once the export ends.
 */
#include "automation/automation_file_export.h"

#include "automation/automation_error.h"
#include "platform/raster_canvas.h"
#include "platform/safe_output_file.h"
#include "platform/shape_bitmap.h"
#include "automation/slide_drawing_source.h"

#include "pptfile/draw_flags.h"
#include "pptfile/fill_format.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

namespace movelle::platform::automation {

namespace {

// The picture's size: the request's, a missing side following the natural aspect ratio.
FittedBitmapSize outputSize(const ExportRequest& request, double naturalWidth, double naturalHeight) {
  // A zero side follows the natural aspect ratio: a request of 0 x 300 for a 720 x 540 slide gives
  // 300 * 720 / 540 = 400 x 300. Both sides zero take the natural size.
  double width = request.Width, height = request.Height;
  if (request.Width < 0 || request.Height < 0)
    throw BitmapSizeError("the picture size " + std::to_string(request.Width) + " x " +
                          std::to_string(request.Height) + " is negative");
  if (width == 0 && height == 0) {
    width = naturalWidth;
    height = naturalHeight;
  } else if (width == 0) {
    width = height * naturalWidth / naturalHeight;
  } else if (height == 0) {
    height = width * naturalHeight / naturalWidth;
  }
  return fitBitmapSize(width, height);
}

std::vector<uint8_t> encode(const QImage& image, ImageFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool written = false;
  // JPEG is written at quality 90 after flattening onto white; PNG keeps the alpha channel.
  if (format == ImageFormat::Jpeg) {
    // JPEG has no transparency: what is transparent shows white, as on a slide.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
      QPainter painter(&flat);
      painter.drawImage(0, 0, image);
    }
    written = flat.save(&buffer, "JPG", 90);
  } else {
    written = image.save(&buffer, "PNG");
  }
  // A failed encode is a std::runtime_error, which reporting turns into an AutomationError.
  if (!written) throw std::runtime_error("the picture cannot be encoded");
  return {bytes.begin(), bytes.end()};
}

void writePicture(const QImage& image, const ExportRequest& request) {
  if (request.Format == ImageFormat::Wmf) throw std::runtime_error("WMF pictures are not written");
  const std::filesystem::path target(request.Path);
  // A path such as "out/" has an empty file name and is refused before anything is drawn into a
  // file.
  if (target.filename().empty()) throw std::runtime_error("the path \"" + request.Path + "\" names no file");
  // A bare file name is written into the current folder ".".
  writeFileInFolder(target.parent_path().empty() ? "." : target.parent_path(), target.filename().string(),
                    encode(image, request.Format));
}

// Runs an export and reports every failure as the AutomationError of that object and operation.
void reporting(const std::string& object, const char* operation, const std::function<void()>& exportPicture) {
  try {
    exportPicture();
  } catch (const AutomationError&) {
    throw;
  } catch (const std::exception& error) {
    throw AutomationError(object, operation, error.what());
  }
}

// Sets the shape's fill transparency to 0 for its lifetime (the variant edits a duplicate;
// this edits the shape and puts the fill back).
class OpaqueFillEdit {
public:
  // saved_ holds the shape's own FillFormat exactly as it was, including none at all, and the
  // destructor puts that back. Only when Fill() gives a fill does the shape get an opaque copy of
  // it.
  explicit OpaqueFillEdit(pptfile::TShape& shape) : shape_(shape), saved_(shape.FillFormat) {
    if (const pptfile::TFillFormat* fill = shape.Fill()) {
      pptfile::TFillFormat opaque = *fill;
      opaque.Transparency = 0;
      shape.FillFormat = opaque;
    }
  }
  ~OpaqueFillEdit() { shape_.FillFormat = saved_; }
  // Not copyable, so the fill is restored exactly once.
  OpaqueFillEdit(const OpaqueFillEdit&) = delete;
  OpaqueFillEdit& operator=(const OpaqueFillEdit&) = delete;

private:
  pptfile::TShape& shape_;
  std::optional<pptfile::TFillFormat> saved_;
};

QImage drawPage(pptfile::TSlide& page, const ExportRequest& request, bool backgroundOnly) {
  const pptfile::TPageSetup& setup = page.Presentation().PageSetup();
  const FittedBitmapSize size = outputSize(request, setup.SlideWidth, setup.SlideHeight);
  QImage image(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
  // Starts white, so parts of the slide that nothing covers come out white.
  image.fill(Qt::white);
  const SlideDrawingSource pictures;
  RasterCanvas canvas(image);
  // Maps slide units to pixels: a 720-unit-wide slide drawn 1440 pixels wide is scaled by 2.
  canvas.setTransform(swf::Matrix2D::scaling(size.width / setup.SlideWidth, size.height / setup.SlideHeight));
  page.Draw(canvas, {0, 0, setup.SlideWidth, setup.SlideHeight}, backgroundOnly, false, &pictures);
  return image;
}

// The shape alone, its drawn extent filling the picture, on transparent black.
QImage drawShapeAlone(pptfile::TShape& shape, uint32_t flags, const ExportRequest& request,
                      const pptfile::TPictureSource& pictures) {
  // The offsets passed to Draw are top first, then left. They move the extent's corner to the
  // picture's origin. ImageLeft and ImageTop then record where that corner lies on the slide.
  const swf::RectD extent = shapeExtent(shape, flags, &pictures);
  const FittedBitmapSize size = outputSize(request, extent.width(), extent.height());
  QImage image(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  RasterCanvas canvas(image);
  canvas.setTransform(swf::Matrix2D::scaling(size.width / extent.width(), size.height / extent.height()));
  shape.Draw(canvas, flags, -extent.top, -extent.left, &pictures);
  shape.ImageLeft = static_cast<float>(extent.left + shape.Left);
  shape.ImageTop = static_cast<float>(extent.top + shape.Top);
  return image;
}

// The slide's background with only the shape on it, at the shape's place.
QImage drawOnHelperSlide(pptfile::TShape& shape, uint32_t flags, const ExportRequest& request,
                         const pptfile::TPictureSource& pictures) {
  pptfile::TSlide& slide = shape.Slide();
  const pptfile::TPageSetup& setup = slide.Presentation().PageSetup();
  const FittedBitmapSize size = outputSize(request, setup.SlideWidth, setup.SlideHeight);
  QImage image(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  RasterCanvas canvas(image);
  canvas.setTransform(swf::Matrix2D::scaling(size.width / setup.SlideWidth, size.height / setup.SlideHeight));
  // Draws the slide's background only (the true argument), then the shape alone at its own place
  // over it.
  slide.Draw(canvas, {0, 0, setup.SlideWidth, setup.SlideHeight}, true, false, &pictures);
  shape.Draw(canvas, flags, shape.Top, shape.Left, &pictures);
  return image;
}

} // namespace

void ExportPage(pptfile::TSlide& page, const ExportRequest& request, bool backgroundOnly, const std::string& object,
                const char* operation) {
  reporting(object, operation, [&] { writePicture(drawPage(page, request, backgroundOnly), request); });
}

void ExportShape(pptfile::TShape& shape, const ExportRequest& request, const ShapeExportVariant& variant,
                 const std::string& object) {
  reporting(object, "Export", [&] {
    // Rotation and other transforms apply unless the variant turns them off; text is left out when
    // the variant asks.
    uint32_t flags = variant.WithoutRotation ? 0 : pptfile::draw_flag::kTransform;
    if (variant.WithoutText) flags |= pptfile::draw_flag::kNoText;
    std::optional<OpaqueFillEdit> opaque;
    // The edit lives until the lambda returns, so the fill is put back after writing, and also
    // when drawing or writing throws.
    if (variant.OpaqueFill) opaque.emplace(shape);
    const SlideDrawingSource pictures;
    const QImage image = variant.OnHelperSlide ? drawOnHelperSlide(shape, flags, request, pictures)
                                               : drawShapeAlone(shape, flags, request, pictures);
    writePicture(image, request);
  });
}

} // namespace movelle::platform::automation
