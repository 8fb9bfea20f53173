// The movie objects as a player shows them next to the same content drawn by QPainter: a JPEG,
// a lossless picture with alpha, a rounded rectangle with a gradient and a dashed outline, and a
// line of static text in Liberation Sans with outlines from the system font reader.
//
// Tolerance: the two renderers anti-alias edges, round dash ends and hint text differently, so
// pixels along edges and glyph outlines differ; areas must agree. We ask for a mean absolute
// difference under 4 per channel over the whole picture and at least 97 % of the pixels within
// 32 per channel: a missing object, a wrong colour, a misplaced glyph run or unpremultiplied
// alpha each break one of the two.
#include "../player/ruffle_harness.h"

#include "platform/system_font_reader.h"
#include "swf/media/bmp_image.h"
#include "swf/movie/flash_font.h"
#include "swf/movie/flash_image.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"
#include "swf/movie/flash_text.h"

#include <QFont>
#include "gui_application.h"
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace movelle::swf {
namespace {

// Shared by the movie's stage, the painted image and compare, which reads exactly this many pixels
// from each picture.
constexpr int kWidth = 400, kHeight = 260;
const char16_t kLine[] = u"Movelle Studio 2026";

// Every rectangle is in pixels and is used unchanged by both renderers. jpegPath is filled in once
// the fixture has been made.
struct Scene {
  std::string jpegPath;
  QRect jpeg{10, 10, 120, 80};
  QRect picture{150, 10, 100, 80};
  QRect roundRect{20, 120, 200, 100};
  int radius = 20;
  QPoint textTopLeft{240, 40};
  int textPixels = 24;
};

// Blue with alpha rising from left to right, a red band across the middle.
QColor pictureColor(int x, int y, int width) {
  // Alpha rises from 0 at x=0 to 255 at the last column. With a width of 100, x=50 gives 50*255/99
  // = 128 after integer division. Rows 30 to 49 are the red band.
  const int alpha = x * 255 / (width - 1);
  return y >= 30 && y < 50 ? QColor(220, 30, 30, alpha) : QColor(20, 90, 230, alpha);
}

// Builds the same picture as a 32-bit bottom-up bitmap. Picture row y is stored at
// rowFromBottom(height-1-y), so the top of the picture stays on top. Each pixel is written as
// blue, green, red, alpha, with the colour not premultiplied.
BmpImage picturePixels(const Scene& scene) {
  BmpImage image;
  image.width = scene.picture.width();
  image.height = scene.picture.height();
  image.bitCount = 32;
  image.rowBytes = bmpRowBytes(image.width, 32);
  // rowBytes comes from bmpRowBytes, so the buffer covers whole stored rows.
  image.pixels.resize(size_t(image.rowBytes) * image.height);
  image.alphaInUse = true;
  for (uint32_t y = 0; y < image.height; ++y) {
    auto row = image.rowFromBottom(image.height - 1 - y);
    for (uint32_t x = 0; x < image.width; ++x) {
      const QColor c = pictureColor(int(x), int(y), int(image.width));
      row[x * 4] = uint8_t(c.blue());
      row[x * 4 + 1] = uint8_t(c.green());
      row[x * 4 + 2] = uint8_t(c.red());
      row[x * 4 + 3] = uint8_t(c.alpha());
    }
  }
  return image;
}

// A rectangle filled with the whole image, stretched to `where` (pixels).
void placeImage(TFlashMovie& movie, TFlashImage& image, const QRect& where, uint16_t depth) {
  auto& shape = movie.AddIdentified(std::make_unique<TFlashShape>());
  shape.SetBounds(where.left(), where.top(), where.left() + where.width(), where.top() + where.height());
  shape.SetImageFill(image, 1);
  shape.Edges().MoveTo(where.left(), where.top());
  shape.Edges().MakeRectangle(where.width(), where.height());
  movie.PlaceObject(&shape, depth);
}

// Places objects at depths 1 to 4 in the same order paintScene draws them, so later objects cover
// earlier ones in both pictures.
std::vector<uint8_t> buildMovie(const Scene& scene, platform::SystemFontReader& glyphs) {
  TFlashMovie movie(0, 0, kWidth, kHeight, 12, true);
  movie.SetBackgroundColor({255, 255, 255});
  uint16_t depth = 1;

  auto& jpeg = movie.AddIdentified(std::make_unique<TFlashImage>());
  jpeg.LoadFromFile(scene.jpegPath);
  placeImage(movie, jpeg, scene.jpeg, depth++);

  auto& picture = movie.AddIdentified(std::make_unique<TFlashImage>());
  picture.LoadFromBitmap(picturePixels(scene));
  placeImage(movie, picture, scene.picture, depth++);

  auto& rounded = movie.AddIdentified(std::make_unique<TFlashShape>());
  const QRect& r = scene.roundRect;
  rounded.SetBounds(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  // From (255,200,0) to (0,120,60), to match the left-to-right QLinearGradient in paintScene.
  rounded.SetLinearGradient(SWFRGBA(255, 200, 0), SWFRGBA(0, 120, 60), 0);
  rounded.SetLineStyle(4, SWFRGBA(20, 20, 20));
  rounded.Edges().MoveTo(r.left(), r.top());
  rounded.Edges().MakeRoundRect(r.width(), r.height(), scene.radius, scene.radius);
  rounded.Dash().SetCount(2);
  rounded.Dash().SetItem(0, 12);
  rounded.Dash().SetItem(1, 6);
  movie.PlaceObject(&rounded, depth++);

  auto& font = movie.AddIdentified(std::make_unique<TFlashFont>(&glyphs, false, "Liberation Sans", false, false,
                                                                scene.textPixels));
  // The text's top-left corner is given here. paintScene turns this corner into a baseline.
  auto& text = movie.AddIdentified(std::make_unique<TFlashText>(font, std::u16string(kLine), scene.textTopLeft.x(),
                                                                scene.textTopLeft.y(), SWFRGBA(0, 0, 0)));
  movie.PlaceObject(&text, depth++);
  movie.ShowFrame();
  return movie.SaveToBytes();
}

QImage paintScene(const Scene& scene, const platform::SystemFontReader& glyphs) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The same JPEG file is loaded and stretched to the same rectangle.
  painter.drawImage(scene.jpeg, QImage(QString::fromStdString(scene.jpegPath)));

  QImage picture(scene.picture.size(), QImage::Format_ARGB32);
  // Built from the same pictureColor, and drawn at its own size, so it is not scaled.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixelColor(x, y, pictureColor(x, y, picture.width()));
  painter.drawImage(scene.picture.topLeft(), picture);

  const QRect& r = scene.roundRect;
  QPainterPath path;
  path.addRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height()), scene.radius, scene.radius);
  QLinearGradient gradient(r.left(), 0, r.left() + r.width(), 0);
  gradient.setColorAt(0, QColor(255, 200, 0));
  gradient.setColorAt(1, QColor(0, 120, 60));
  QPen pen(QColor(20, 20, 20), 4);
  // Qt measures dashes in pen widths, so the movie's 12 and 6 at width 4 become 3 and 1.5.
  pen.setDashPattern({12.0 / 4, 6.0 / 4}); // in pen widths
  pen.setCapStyle(Qt::RoundCap);
  painter.setBrush(gradient);
  painter.setPen(pen);
  painter.drawPath(path);

  QFont font("Liberation Sans");
  font.setPixelSize(scene.textPixels);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // drawText places text at its baseline, so the ascent is added to the top-left corner. The
  // ascent is scaled from units out of 1024 to pixels: 512 units at 24 pixels gives 12.
  const double ascent = glyphs.metrics().ascent * scene.textPixels / 1024.0;
  painter.drawText(QPointF(scene.textTopLeft.x(), scene.textTopLeft.y() + ascent), QString::fromUtf16(kLine));
  painter.end();
  return image;
}

struct Difference {
  double meanPerChannel = 0;
  double shareWithin = 0;
};

// Compares red, green and blue only; alpha is ignored. A pixel counts as close when its largest
// channel difference is at most within. A difference of (10,40,0) adds 50 to the sum but is not
// close at 32.
Difference compare(const QImage& a, const QImage& b, int within) {
  uint64_t sum = 0, close = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      const int d[3] = {std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())};
      sum += d[0] + d[1] + d[2];
      if (std::max({d[0], d[1], d[2]}) <= within) ++close;
    }
  const double pixels = double(kWidth) * kHeight;
  // The mean divides by every channel of every pixel, that is 400*260*3 = 312000 values.
  return {double(sum) / (pixels * 3), double(close) / pixels};
}

TEST(FlashVsRaster, PlayerShowsTheObjectsAsQPainterDrawsThem) {
  if (auto reason = test::RuffleUnavailableReason()) GTEST_SKIP() << reason.value();
  // Without ImageMagick's convert there is no JPEG fixture, so the test skips.
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "'convert' is not installed; no JPEG fixture";
  movelle::platform::test::ensureGuiApplication();

  const auto folder = std::filesystem::path(MOVELLE_BINARY_DIR) / "flash-vs-raster";
  std::filesystem::create_directories(folder);
  Scene scene;
  scene.jpegPath = (folder / "photo.jpg").string();
  // The fixture is made at 120x80, the size of scene.jpeg.
  ASSERT_EQ(std::system(("convert -size 120x80 gradient:orange-navy -quality 92 " + scene.jpegPath).c_str()), 0);
  platform::SystemFontReader glyphs(platform::FontRequest{"Liberation Sans"});
  // Both renderers must use the same family; with a fallback font the glyphs would not match.
  ASSERT_EQ(glyphs.choice().family, "Liberation Sans");

  const auto bytes = buildMovie(scene, glyphs);
  const auto swfPath = folder / "objects.swf";
  std::ofstream(swfPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  const auto shot = folder / "ruffle.png";
  const auto painted = folder / "qpainter.png";
  const test::RuffleRun run = test::PlayInRuffle({.swf = swfPath.string(), .screenshot = shot.string(), .frames = 1, .clicks = {}, .probes = {}});
  ASSERT_EQ(run.exitCode, 0) << run.json;
  ASSERT_TRUE(run.loaded) << run.json;
  EXPECT_TRUE(run.warnings.empty()) << run.json;
  EXPECT_TRUE(run.errors.empty()) << run.json;

  const QImage reference = paintScene(scene, glyphs);
  // The reference is saved next to the player's screenshot so the two can be compared by eye.
  reference.save(QString::fromStdString(painted.string()));
  // Converted to ARGB32 so both pictures are read the same way.
  const QImage player = QImage(QString::fromStdString(shot.string())).convertToFormat(QImage::Format_ARGB32);
  // compare indexes every pixel of the full stage in both pictures, so their sizes must match.
  ASSERT_EQ(player.size(), reference.size());
  const Difference d = compare(player, reference, 32);
  // Printed on every run, passing or not, together with the paths of both pictures.
  std::printf("flash vs raster: mean difference %.2f per channel, %.2f %% of pixels within 32 (%s, %s)\n",
              d.meanPerChannel, d.shareWithin * 100, shot.c_str(), painted.c_str());
  EXPECT_LT(d.meanPerChannel, 4.0);
  EXPECT_GE(d.shareWithin, 0.97);
}

} // namespace
} // namespace movelle::swf
