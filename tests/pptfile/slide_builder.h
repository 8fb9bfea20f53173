// Builds small presentations for model and drawing tests: a master with a colour scheme, slides
// that follow it, rectangles placed in points.
#pragma once

#include "pptfile/presentation.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "document_builder.h"
#include "officeart_builder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace movelle::pptfile::test {

constexpr uint32_t kMasterId = 0x80000000;
constexpr uint16_t kFollowAll = 0x7; // master objects, scheme and background

inline Bytes slideAtom(uint32_t masterId, uint16_t flags, uint8_t layout = 0) {
  Bytes data{layout, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  data = concat({data, u32s({masterId, 0})});
  appendU16(data, flags);
  appendU16(data, 0);
  return atom(rt::kSlideAtom, data);
}

inline Bytes colorScheme(std::initializer_list<uint32_t> colors, uint16_t instance = 1) {
  return atom(rt::kColorSchemeAtom, u32s(colors), instance);
}

inline const Bytes kScheme = colorScheme({0xFFFFFF, 0x000000, 0x808080, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00});

inline BuiltPage master(uint32_t id, const Bytes& shapes = {}, uint32_t masterId = 0, const Bytes& scheme = kScheme) {
  return {id, container(rt::kMainMaster, {slideAtom(masterId, 0), scheme, drawing(shapes)})};
}

inline BuiltPage slide(uint32_t id, const Bytes& shapes, uint16_t flags = kFollowAll, const Bytes& extra = {}) {
  return {id, container(rt::kSlide, {slideAtom(kMasterId, flags), extra, drawing(shapes)})};
}

// A rectangle at the given place in points, with extra property entries.
inline Bytes rectangle(uint32_t id, float left, float top, float right, float bottom, uint32_t flags = 0,
                const std::vector<PropertyEntry>& properties = {}) {
  const auto mu = [](float points) { return static_cast<int16_t>(points * 8); };
  return shapeContainer({fsp(1, id, flags | 0xA00), fopt(properties), clientAnchor(mu(left), mu(top), mu(right), mu(bottom))});
}

inline TShape& onlyShape(TPresentation& p, size_t slideIndex = 0) {
  TShapes* shapes = p.Model().Slides().at(slideIndex)->Shapes();
  EXPECT_NE(shapes, nullptr);
  EXPECT_EQ(shapes->Count(), 1u);
  return shapes->Item(0);
}

} // namespace movelle::pptfile::test
