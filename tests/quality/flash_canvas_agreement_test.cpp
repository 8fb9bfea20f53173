// Agreement of the Flash canvas with the raster backend on real metafiles: each picture of
// tests/data/metafile is drawn by `movelle metafile-render` both as PNG (raster backend) and as
// a SWF movie (Flash canvas), the movie is played in Ruffle, and the two pictures are compared.
// Both are also compared with LibreOffice's export of the picture (a committed reference made by
// make_metafile_references.sh), with a looser tolerance since LibreOffice draws with its own
// renderer and fonts.
//
// Measures, after a 3 x 3 box blur that evens out anti-aliasing: the mean absolute difference
// per channel (0-255), and the share of pixels whose largest channel difference exceeds 64.
// A missing shape, a wrong colour or a shifted or mirrored picture moves either far past the
// tolerances (the test checks that on a mirrored picture).
#include "../cli/run_cli.h"
#include "../player/ruffle_harness.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace movelle::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 480;       // every picture is drawn this wide
constexpr int kStrongDifference = 64;

struct Tolerance {
  double meanDifference;   // per channel
  double differingShare;   // of pixels
};
// Our two backends draw from the same calls with the same fonts (measured at most 5.1 and 1.6%).
constexpr Tolerance kBackends{6.0, 0.03};
// LibreOffice draws the picture on its own, with other fonts (measured at most 13.8 and 9.4%).
constexpr Tolerance kLibreOffice{16.0, 0.12};

struct Agreement {
  double meanDifference = 0;
  double differingShare = 0;
  bool within(const Tolerance& t) const { return meanDifference <= t.meanDifference && differingShare <= t.differingShare; }
};

QImage blurred(const QImage& source) {
  const QImage in = source.convertToFormat(QImage::Format_RGB32);
  QImage out(in.size(), QImage::Format_RGB32);
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= in.width() || sy >= in.height()) continue;
          const QRgb p = in.pixel(sx, sy);
          r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
        }
      out.setPixel(x, y, qRgb(r / n, g / n, b / n));
    }
  return out;
}

// Compares two pictures of the same size (the second is scaled to the first when not).
Agreement compare(const QImage& a, QImage b) {
  if (b.size() != a.size()) b = b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage x = blurred(a), y = blurred(b);
  double sum = 0;
  long differing = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      const int dr = std::abs(qRed(p) - qRed(q)), dg = std::abs(qGreen(p) - qGreen(q)), db = std::abs(qBlue(p) - qBlue(q));
      sum += dr + dg + db;
      if (std::max({dr, dg, db}) > kStrongDifference) ++differing;
    }
  const double pixels = double(x.width()) * x.height();
  return {sum / (3 * pixels), double(differing) / pixels};
}

// Onto white, as the stage and the raster picture are.
QImage onWhite(const QImage& image) {
  QImage out(image.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter(&out).drawImage(0, 0, image);
  return out;
}

std::vector<fs::path> pictures() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator("tests/data/metafile"))
    if (entry.path().extension() == ".emf" || entry.path().extension() == ".wmf") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

class FlashCanvasAgreement : public ::testing::TestWithParam<fs::path> {};

TEST_P(FlashCanvasAgreement, RuffleShowsWhatTheRasterBackendDraws) {
  if (const auto reason = RuffleUnavailableReason()) GTEST_SKIP() << *reason;
  const fs::path picture = GetParam();
  const fs::path folder = fs::path(MOVELLE_BINARY_DIR) / "test-scratch" / "flash_canvas_agreement";
  fs::create_directories(folder);
  const std::string name = picture.filename().string();
  const fs::path rasterPng = folder / (name + ".raster.png"), movie = folder / (name + ".swf"),
                 screenshot = folder / (name + ".ruffle.png");
  const CliResult drawn = runCli({"metafile-render", picture.string(), "-o", rasterPng.string(), "--swf",
                                  movie.string(), "--width", std::to_string(kWidth)});
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  RuffleRequest request;
  request.swf = movie.string();
  request.screenshot = screenshot.string();
  request.frames = 2;
  const RuffleRun run = PlayInRuffle(request);
  ASSERT_TRUE(run.loaded) << run.json;
  EXPECT_TRUE(run.errors.empty()) << run.json;

  const QImage raster = onWhite(QImage(QString::fromStdString(rasterPng.string())));
  const QImage ruffle = onWhite(QImage(QString::fromStdString(screenshot.string())));
  const QImage office = onWhite(QImage(QString::fromStdString("tests/data/metafile/references/" + name + ".png")));
  ASSERT_FALSE(raster.isNull());
  ASSERT_FALSE(ruffle.isNull());
  ASSERT_EQ(ruffle.size(), raster.size());

  const Agreement backends = compare(raster, ruffle);
  std::printf("%-28s raster/ruffle: mean %.2f, differing %.2f%%", name.c_str(), backends.meanDifference,
              100 * backends.differingShare);
  EXPECT_TRUE(backends.within(kBackends)) << name << ": mean " << backends.meanDifference << ", differing share "
                                           << backends.differingShare;
  // LibreOffice exports some WMF pictures placed on a whole page: those references show the
  // picture at another place and size and are not compared.
  const bool officeFits = !office.isNull() && std::abs(double(office.width()) / office.height() -
                                                       double(raster.width()) / raster.height()) < 0.02 * raster.width() / raster.height();
  if (!officeFits) std::printf("; LibreOffice reference is a page, not compared");
  if (officeFits) {
    const Agreement officeRaster = compare(raster, office), officeRuffle = compare(ruffle, office);
    std::printf("; LibreOffice/raster: mean %.2f, differing %.2f%%; LibreOffice/ruffle: mean %.2f, differing %.2f%%",
                officeRaster.meanDifference, 100 * officeRaster.differingShare, officeRuffle.meanDifference,
                100 * officeRuffle.differingShare);
    EXPECT_TRUE(officeRuffle.within(kLibreOffice))
        << name << ": against LibreOffice mean " << officeRuffle.meanDifference << ", differing share "
        << officeRuffle.differingShare;
  }
  std::printf("\n");
  // The measures see a fault: the same picture mirrored is far outside the tolerance.
  EXPECT_FALSE(compare(raster, ruffle.mirrored(true, false)).within(kBackends)) << name;
}

INSTANTIATE_TEST_SUITE_P(Metafiles, FlashCanvasAgreement, ::testing::ValuesIn(pictures()),
                         [](const auto& info) {
                           std::string s = info.param.filename().string();
                           std::replace(s.begin(), s.end(), '.', '_');
                           return s;
                         });

} // namespace
} // namespace movelle::test
