// QPainter drawing of the canvas calls. Geometry is mapped to device space here and drawn with
// an identity painter transform, so tiles, dashes and line widths come out in device pixels.
#include "platform/raster_canvas.h"

#include "platform/metric_stand_ins.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movelle::platform {

using namespace movelle::swf;

namespace {

// Text is shaped at this pixel size and scaled, so that any size and transform works.
constexpr double kReferenceEm = 256;
// Glyphs larger than this many device pixels are not drawn (absurd sizes in damaged input).
constexpr double kMaxEmPixels = 100000;

QColor qtColour(Rgba c) { return QColor(redOf(c), greenOf(c), blueOf(c), alphaOf(c)); }

QTransform qtTransform(const Matrix2D& m) { return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy); }

QPointF qtPoint(PointD p) { return {p.x, p.y}; }

// Length of the unit x vector of `m`: the horizontal scale along a baseline.
double horizontalScale(const Matrix2D& m) { return std::hypot(m.m11, m.m12); }

double uniformScale(const Matrix2D& m) { return std::sqrt(std::fabs(m.determinant())); }

QImage hatchImage(const Brush& brush) {
  QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
  const auto rows = hatchTile(brush.hatch);
  const QRgb on = qtColour(brush.colour).rgba();
  const QRgb off = qPremultiply(qtColour(brush.background).rgba());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tile.setPixel(x, y, (rows[y] & (0x80 >> x)) ? qPremultiply(on) : off);
  return tile;
}

QFont qtFont(const Font& font) {
  const std::string family = font.faceName.empty() ? std::string("Arial") : font.faceName;
  QFont q(QString::fromStdString(family));
  // The same stand-in the measurer and the movies' fonts use when the family is missing.
  if (const char* standIn = MetricStandInFor(family)) q.setFamilies({QString::fromStdString(family), QString(standIn)});
  q.setPixelSize(int(kReferenceEm));
  q.setWeight(QFont::Weight(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  q.setStrikeOut(font.strikeOut);
  q.setStyleStrategy(QFont::PreferAntialias);
  return q;
}

// The em size in user units of a GDI height (negative em, positive cell height).
double emOf(const Font& font, const QFontMetricsF& reference) {
  if (font.height < 0) return -font.height;
  const double height = font.height == 0 ? 12 : font.height;
  const double cell = reference.ascent() + reference.descent();
  return cell > 0 ? height * kReferenceEm / cell : height;
}

// Horizontal scale that gives the font the logical average character width it asks for.
double widthStretch(const Font& font, const QFontMetricsF& reference, double em) {
  const double natural = reference.averageCharWidth();
  if (font.width <= 0 || natural <= 0 || em <= 0) return 1;
  return std::clamp(font.width * kReferenceEm / em / natural, 0.05, 20.0);
}

} // namespace

QImage toQImage(const Image& image) {
  if (image.empty()) return {};
  QImage wrapped(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                 qsizetype(image.width) * 4, QImage::Format_RGBA8888);
  return wrapped.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

RasterCanvas::RasterCanvas(QImage& target) : target_(target) {
  if (target_.format() != QImage::Format_ARGB32_Premultiplied)
    target_ = target_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  painter_.begin(&target_);
  painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

RasterCanvas::~RasterCanvas() { painter_.end(); }

void RasterCanvas::save() {
  saved_.push_back(state_);
  painter_.save();
}

void RasterCanvas::restore() {
  if (saved_.empty()) return; // an unbalanced restore changes nothing
  state_ = saved_.back();
  saved_.pop_back();
  painter_.restore();
}

QPainterPath RasterCanvas::devicePath(const DrawPath& path, FillRule rule) const {
  const DrawPath device = path.transformed(state_.transform);
  QPainterPath q;
  for (const auto& e : device.elements()) {
    switch (e.kind) {
    case PathElement::Kind::MoveTo: q.moveTo(qtPoint(e.points[0])); break;
    case PathElement::Kind::LineTo: q.lineTo(qtPoint(e.points[0])); break;
    case PathElement::Kind::CubicTo: q.cubicTo(qtPoint(e.points[0]), qtPoint(e.points[1]), qtPoint(e.points[2])); break;
    case PathElement::Kind::Close: q.closeSubpath(); break;
    case PathElement::Kind::ArcTo: break; // `transformed` turned arcs into curves
    }
  }
  q.setFillRule(rule == FillRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
  return q;
}

void RasterCanvas::clip(const DrawPath& path, FillRule rule, ClipOp op) {
  const QPainterPath p = devicePath(path, rule);
  QPainterPath everything;
  everything.addRect(QRectF(target_.rect()).adjusted(-1, -1, 1, 1));
  switch (op) {
  case ClipOp::Replace: state_.clip = p; state_.hasClip = true; break;
  case ClipOp::Intersect: state_.clip = state_.hasClip ? state_.clip.intersected(p) : p; state_.hasClip = true; break;
  case ClipOp::Exclude:
    state_.clip = (state_.hasClip ? state_.clip : everything).subtracted(p);
    state_.hasClip = true;
    break;
  case ClipOp::Unite:
    if (state_.hasClip) state_.clip = state_.clip.united(p);
    break;
  }
  painter_.resetTransform();
  painter_.setClipPath(state_.clip);
}

void RasterCanvas::resetClip() {
  state_.hasClip = false;
  state_.clip = QPainterPath();
  painter_.setClipping(false);
}

bool RasterCanvas::applyRasterOp() {
  switch (state_.rasterOp) {
  case RasterOp::Nop: return false;
  case RasterOp::And: painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
  case RasterOp::Or: painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
  case RasterOp::Xor: painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
  case RasterOp::NotCopy: painter_.setCompositionMode(QPainter::RasterOp_NotSource); break;
  case RasterOp::Invert: painter_.setCompositionMode(QPainter::RasterOp_NotDestination); break;
  default: painter_.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
  painter_.resetTransform();
  return true;
}

QBrush RasterCanvas::qtBrush(const Brush& brush) const {
  if (state_.rasterOp == RasterOp::Black) return QBrush(Qt::black);
  if (state_.rasterOp == RasterOp::White) return QBrush(Qt::white);
  switch (brush.style) {
  case Brush::Style::Null: return Qt::NoBrush;
  case Brush::Style::Solid: return QBrush(qtColour(brush.colour));
  case Brush::Style::Hatched: return QBrush(hatchImage(brush));
  case Brush::Style::Pattern: {
    if (!brush.pattern || brush.pattern->empty()) return QBrush(qtColour(brush.colour));
    Image tile = *brush.pattern;
    if (brush.patternIsMonochrome)
      for (Rgba& p : tile.pixels) {
        const int luminance = (redOf(p) * 30 + greenOf(p) * 59 + blueOf(p) * 11) / 100;
        p = luminance < 128 ? brush.colour : brush.background;
      }
    return QBrush(toQImage(tile));
  }
  case Brush::Style::LinearGradient:
  case Brush::Style::RadialGradient: {
    const QPointF start = qtPoint(state_.transform.map(brush.gradientStart));
    const QPointF end = qtPoint(state_.transform.map(brush.gradientEnd));
    QGradientStops stops;
    for (const auto& s : brush.stops) stops.push_back({std::clamp(s.offset, 0.0, 1.0), qtColour(s.colour)});
    if (brush.style == Brush::Style::LinearGradient) {
      QLinearGradient g(start, end);
      g.setStops(stops);
      return QBrush(g);
    }
    QRadialGradient g(start, std::hypot(end.x() - start.x(), end.y() - start.y()));
    g.setStops(stops);
    return QBrush(g);
  }
  }
  return Qt::NoBrush;
}

void RasterCanvas::fillPath(const DrawPath& path, const Brush& brush, FillRule rule) {
  if (brush.style == Brush::Style::Null || path.empty() || !applyRasterOp()) return;
  painter_.fillPath(devicePath(path, rule), qtBrush(brush));
}

void RasterCanvas::strokePath(const DrawPath& path, const Pen& pen) {
  if (path.empty() || !applyRasterOp()) return;
  const double scale = pen.cosmetic ? 1 : uniformScale(state_.transform);
  const double width = std::max(1.0, pen.width * scale);
  QColor colour = qtColour(pen.colour);
  if (state_.rasterOp == RasterOp::Black) colour = Qt::black;
  if (state_.rasterOp == RasterOp::White) colour = Qt::white;
  QPen q(colour, width);
  q.setCapStyle(pen.cap == LineCap::Flat ? Qt::FlatCap : pen.cap == LineCap::Square ? Qt::SquareCap : Qt::RoundCap);
  // GDI bevels a miter that would pass the limit; Qt's plain miter join would draw it cut off at
  // the limit instead, a spike at every sharp turn (a brace's point, a star's tips).
  q.setJoinStyle(pen.join == LineJoin::Bevel ? Qt::BevelJoin : pen.join == LineJoin::Miter ? Qt::SvgMiterJoin : Qt::RoundJoin);
  q.setMiterLimit(pen.miterLimit);
  // Dash lengths in multiples of the width: pixel patterns for thin pens, GDI's geometric ones
  // for wide pens.
  const bool thin = width <= 1.5;
  QVector<qreal> dashes;
  switch (pen.dash) {
  case DashStyle::Solid: break;
  case DashStyle::Dash: dashes = thin ? QVector<qreal>{18, 6} : QVector<qreal>{3, 1}; break;
  case DashStyle::Dot: dashes = thin ? QVector<qreal>{3, 3} : QVector<qreal>{1, 1}; break;
  case DashStyle::DashDot: dashes = thin ? QVector<qreal>{9, 6, 3, 6} : QVector<qreal>{3, 1, 1, 1}; break;
  case DashStyle::DashDotDot: dashes = thin ? QVector<qreal>{9, 3, 3, 3, 3, 3} : QVector<qreal>{3, 1, 1, 1, 1, 1}; break;
  case DashStyle::Custom:
    for (double d : pen.dashPattern) dashes.push_back(std::max(d, 0.01));
    break;
  }
  const QPainterPath device = devicePath(path, FillRule::NonZero);
  if (!dashes.isEmpty() && dashes.size() % 2 == 0) {
    if (alphaOf(pen.gapColour) != 0) {
      // Opaque background mode: the gaps are painted first.
      QPen gaps = q;
      gaps.setColor(qtColour(pen.gapColour));
      painter_.strokePath(device, gaps);
    }
    q.setCapStyle(Qt::FlatCap);
    q.setDashPattern(dashes);
  }
  painter_.strokePath(device, q);
}

double RasterCanvas::measureText(const std::u16string& text, const Font& font) {
  const QFont q = qtFont(font);
  const QFontMetricsF metrics(q, &target_);
  const double em = emOf(font, metrics);
  return metrics.horizontalAdvance(QString::fromUtf16(text.data(), qsizetype(text.size()))) * em / kReferenceEm *
         widthStretch(font, metrics, em);
}

void RasterCanvas::drawText(PointD origin, const std::u16string& text, const Font& font, const TextStyle& style) {
  if (text.empty() || !applyRasterOp()) return;
  const Matrix2D& m = state_.transform;
  const double hScale = horizontalScale(m);
  if (hScale == 0) return;
  const double vScale = std::fabs(m.determinant()) / hScale;
  const QFont q = qtFont(font);
  const QFontMetricsF metrics(q, &target_);
  const double em = emOf(font, metrics);
  const double emPixels = em * vScale;
  if (!(emPixels > 0.01) || emPixels > kMaxEmPixels) return;
  // Work in a frame at the device origin whose x axis runs along the baseline and whose units
  // are reference-em pixels. The escapement turns the baseline counter-clockwise on the device
  // from the direction user x takes there; glyphs stay upright whatever the mapping mirrors.
  const PointD o = m.map(origin);
  const double angle = std::atan2(m.m12, m.m11) * 180 / std::numbers::pi - font.escapement;
  const double toReferenceX = kReferenceEm / em;     // user units along the baseline -> frame units
  const double stretch = widthStretch(font, metrics, em);
  const double frameScaleX = em * hScale / kReferenceEm * stretch, frameScaleY = em * vScale / kReferenceEm;
  const double toFrameX = toReferenceX / stretch;    // user advances -> stretched frame units

  const QString all = QString::fromUtf16(text.data(), qsizetype(text.size()));
  std::vector<double> advances; // frame units
  advances.reserve(text.size());
  double width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    double a = i < style.advances.size() ? style.advances[i] * toFrameX
                                         : metrics.horizontalAdvance(QChar(text[i])) + style.characterExtra * toFrameX;
    if (!std::isfinite(a)) a = 0;
    advances.push_back(a);
    width += a;
  }
  double x = 0;
  if (style.horizontal == HorizontalAlign::Right) x = -width;
  else if (style.horizontal == HorizontalAlign::Center) x = -width / 2;
  double baseline = 0;
  if (style.vertical == VerticalAlign::Top) baseline = metrics.ascent();
  else if (style.vertical == VerticalAlign::Bottom) baseline = -metrics.descent();

  painter_.resetTransform();
  painter_.translate(o.x, o.y);
  painter_.rotate(angle);
  painter_.scale(frameScaleX, frameScaleY);
  if (style.opaqueBackground)
    painter_.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
                      qtColour(style.background));
  painter_.setFont(q);
  painter_.setPen(qtColour(style.colour));
  if (style.advances.empty() && style.characterExtra == 0) {
    painter_.drawText(QPointF(x, baseline), all);
  } else {
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A surrogate pair is one character: drawn whole, it advances by both its units' advances.
      const bool pair = QChar::isHighSurrogate(text[i]) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1]);
      painter_.drawText(QPointF(x, baseline), QString::fromUtf16(text.data() + i, pair ? 2 : 1));
      x += advances[i];
      if (pair) x += advances[++i];
    }
  }
  painter_.resetTransform();
}

void RasterCanvas::drawImage(const Image& image, const RectD& sourceRect, const RectD& destinationRect) {
  RectD source = sourceRect, destination = destinationRect;
  if (image.empty() || source.width() == 0 || source.height() == 0 || !applyRasterOp()) return;
  // A reversed source edge mirrors the picture: keep the source upright, mirror the destination.
  if (source.width() < 0) {
    std::swap(source.left, source.right);
    std::swap(destination.left, destination.right);
  }
  if (source.height() < 0) {
    std::swap(source.top, source.bottom);
    std::swap(destination.top, destination.bottom);
  }
  // Source rectangle onto destination rectangle, then user space to device space.
  const QTransform fit = QTransform::fromTranslate(-source.left, -source.top) *
                         QTransform::fromScale(destination.width() / source.width(), destination.height() / source.height()) *
                         QTransform::fromTranslate(destination.left, destination.top) * qtTransform(state_.transform);
  painter_.setTransform(fit);
  const QRectF src(source.left, source.top, source.width(), source.height());
  const QRectF clipped = src.intersected(QRectF(0, 0, image.width, image.height));
  if (!clipped.isEmpty()) painter_.drawImage(clipped, toQImage(image), clipped);
  painter_.resetTransform();
}

} // namespace movelle::platform
