// Rotation and flip transforms, the bilinear map, and the bitmap smoothing filter.
#include "pptfile/geometry_affine.h"
#include "pptfile/geometry_path_transforms.h"
#include "pptfile/geometry_smoothing.h"

#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

void expectNear(swf::PointD actual, swf::PointD expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// Scale and Translate take the vertical amount first, so Scale(3, 2) and Translate(2, 1) both send
// (1, 1) to (2, 3). MirrorX(10) sends x to 10 - x, and steps apply in call order: (1, 0) shifted
// to (6, 0), then mirrored, lands at 4. A zero scale factor leaves the transform unchanged.
TEST(Affine, Operations) {
  const struct {
    const char* name;
    TAffine transform;
    swf::PointD in, out;
  } cases[] = {
      {"identity", TAffine::Identity(), {3, 4}, {3, 4}},
      {"mirrorX", [] { TAffine t; t.MirrorX(10); return t; }(), {3, 4}, {7, 4}},
      {"mirrorY", [] { TAffine t; t.MirrorY(10); return t; }(), {3, 4}, {3, 6}},
      {"translatedThenMirrored", [] { TAffine t; t.Translate(0, 5); t.MirrorX(10); return t; }(), {1, 0}, {4, 0}},
      {"rotateQuarterAboutCentre", [] { TAffine t; t.Rotate(5, 5, 90); return t; }(), {10, 5}, {5, 10}},
      {"scale", [] { TAffine t; t.Scale(3, 2); return t; }(), {1, 1}, {2, 3}},
      {"scaleWithZeroIsIgnored", [] { TAffine t; t.Scale(0, 2); return t; }(), {1, 1}, {1, 1}},
      {"translate", [] { TAffine t; t.Translate(2, 1); return t; }(), {1, 1}, {2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(c.transform.TransformPoint(c.in), c.out);
  }
}

// The factor {1, 2, 2, 4} has determinant 1 * 4 - 2 * 2 = 0, so Multiply returns false and the
// translation of (0, 0) to (1, 0) stays. The scaling that follows applies after it, giving (2, 0).
TEST(Affine, MultiplyRefusesASingularFactor) {
  TAffine t;
  t.Translate(0, 1);
  EXPECT_FALSE(t.Multiply(TAffine(swf::Matrix2D{1, 2, 2, 4, 0, 0})));
  expectNear(t.TransformPoint({0, 0}), {1, 0});
  EXPECT_TRUE(t.Multiply(TAffine(swf::Matrix2D::scaling(2, 2))));
  expectNear(t.TransformPoint({0, 0}), {2, 0});
}

// The box runs from (10, 20) to (50, 40). A horizontal flip sends its top left corner to the top
// right, a vertical flip sends it to the bottom left, and rotation turns about the centre (30,
// 30).
TEST(Affine, ShapeTransformFlipsWithinTheBoxThenRotatesAboutItsCentre) {
  const swf::RectD box{10, 20, 50, 40};
  expectNear(ShapeTransform(box, 0, true, false).TransformPoint({10, 20}), {50, 20});
  expectNear(ShapeTransform(box, 0, false, true).TransformPoint({10, 20}), {10, 40});
  // 90 degrees counter-clockwise: the right middle goes to the top middle.
  expectNear(ShapeTransform(box, 90, false, false).TransformPoint({50, 30}), {30, 10});
}

// The four target points belong to the source corners (0, 0), (0, 10), (10, 0) and (10, 10) in
// that order. The centre maps to their average, ((0 + 0 + 10 + 30) / 4, (0 + 20 + 0 + 20) / 4) =
// (10, 10).
TEST(BiLinearMap, MapsCornersAndCentre) {
  const TBiLinearMap map({0, 0, 10, 10}, {{{0, 0}, {0, 20}, {10, 0}, {30, 20}}});
  expectNear(map.Map({0, 0}), {0, 0});
  expectNear(map.Map({0, 10}), {0, 20});
  expectNear(map.Map({10, 0}), {10, 0});
  expectNear(map.Map({10, 10}), {30, 20});
  expectNear(map.Map({5, 5}), {10, 10});
}

// Fills the image row by row with grey pixels of the given values, all with one alpha.
swf::Image greyImage(int w, int h, std::vector<uint8_t> values, uint8_t alpha = 255) {
  swf::Image image{w, h, {}};
  for (uint8_t v : values) image.pixels.push_back(swf::makeRgba(v, v, v, alpha));
  return image;
}

TEST(Smoothing, KernelRoundingEdgesAndAlpha) {
  swf::Image image = greyImage(3, 3, {0, 0, 0, 0, 255, 0, 0, 0, 0}, 7);
  TGuasianSmoothBitmapFilter().Apply(image);
  EXPECT_EQ(swf::redOf(image.at(1, 1)), 128) << "4 * 255 / 8 = 127.5, rounded to even";
  EXPECT_EQ(swf::alphaOf(image.at(1, 1)), 7) << "alpha kept";
  EXPECT_EQ(swf::redOf(image.at(0, 1)), 0) << "edges kept";

  // Each row reads the smoothed row above it: the lower centre pixel sees 128, not 255.
  swf::Image tall = greyImage(3, 4, {0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0});
  TGuasianSmoothBitmapFilter().Apply(tall);
  EXPECT_EQ(swf::redOf(tall.at(1, 1)), 128);
  EXPECT_EQ(swf::redOf(tall.at(1, 2)), 16) << "128 / 8";

  swf::Image tiny = greyImage(2, 2, {1, 2, 3, 4});
  TGuasianSmoothBitmapFilter().Apply(tiny);
  EXPECT_EQ(swf::redOf(tiny.at(1, 1)), 4) << "too small to have an inside";
}

// With no scaling or perspective, the shadow is only shifted by its offset, so (10, 20) goes to
// (13, 24).
TEST(PathTransforms, PerspectiveShadow) {
  const swf::RectD box{0, 0, 100, 100};
  TShadowFormat shadow;
  shadow.OffsetX = 3;
  shadow.OffsetY = 4;
  expectNear(TPerspectiveShadowTrans(shadow, box).TransformPoint({10, 20}), {13, 24});
  // Flattened to half its height towards the bottom edge.
  shadow.OriginY = 0.5f;
  shadow.ScaleYToY = 0.5f;
  expectNear(TPerspectiveShadowTrans(shadow, box).TransformPoint({10, 0}), {13, 54});
  // A perspective term shrinks points far from the origin.
  shadow.Weight = 100;
  shadow.PerspectiveY = -1;
  expectNear(TPerspectiveShadowTrans(shadow, box).TransformPoint({50, 0}), {53, 100 - 50.0 / 2 + 4});
}

// A skew of 50 percent on a 36 deep extrusion at 90 degrees moves the back face straight up by 18
// and leaves x alone.
TEST(PathTransforms, ExtrusionBackFace) {
  const swf::RectD box{0, 0, 100, 100};
  TThreeDFormat format;
  format.Depth = 36;
  format.SkewAmount = 50;
  format.SkewAngle = 90;
  expectNear(TExtrudeTrans(format, box).TransformPoint({10, 10}), {10, 10 - 18});
  format.Parallel = false;
  format.ViewPointZ = -36;
  expectNear(TExtrudeTrans(format, box).TransformPoint({10, 10}), {30, 30}); // halfway to the centre
}

TEST(PathTransforms, TextBandBetweenGuideCurves) {
  // The source box's top edge maps onto the first curve and its bottom edge onto the second. So
  // (50, 5), halfway down, lands halfway from -20 to 50, at 15.
  const TLinearPathTrans band({0, 0, 100, 10}, {{0, 0}, {50, -20}, {100, 0}}, {{0, 50}, {100, 50}});
  expectNear(band.TransformPoint({0, 0}), {0, 0});
  expectNear(band.TransformPoint({100, 10}), {100, 50});
  expectNear(band.TransformPoint({50, 0}), {50, -20});
  expectNear(band.TransformPoint({50, 5}), {50, 15});
}

// A nonlinear test map moves x by 1 and squares y, so straight segments must be flattened to
// follow it.
struct Shift : TTransCurve {
  swf::PointD TransformPoint(swf::PointD p) const override { return {p.x + 1, p.y * p.y}; }
};

TEST(PathTransforms, PathsAreFlattenedAndMapped) {
  swf::DrawPath path;
  path.moveTo({0, 0});
  path.lineTo({0, 2});
  path.arcTo({0, 0, 2, 2}, 180, 90);
  path.close();
  const swf::DrawPath mapped = TransformPath(path, Shift{}, 4);
  ASSERT_FALSE(mapped.empty());
  EXPECT_EQ(mapped.elements().front().points[0], (swf::PointD{1, 0}));
  EXPECT_EQ(mapped.elements().back().kind, swf::PathElement::Kind::Close);
  for (const auto& e : mapped.elements()) EXPECT_NE(e.kind, swf::PathElement::Kind::CubicTo);
  // The line from y 0 to 2 is bent by y -> y * y: its midpoint lands at 1, not 2.
  expectNear(mapped.elements()[2].points[0], {1, 1});
  // The bounds come from the mapped path, so the lowest point, y 2, squares to 4.
  const swf::RectD bounds = TransformedBounds(path, Shift{});
  EXPECT_NEAR(bounds.bottom, 4, 1e-9);
}

} // namespace
} // namespace movelle::pptfile
