// Visits every shape of a shape list, children of groups included (for tests over whole drawings).
#pragma once

#include "pptfile/group_shape.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"

#include <functional>

namespace movelle::pptfile::test {

inline void forEachShape(const TShapes& shapes, const std::function<void(const TShape&)>& visit) {
  for (const auto& shape : shapes.Items()) {
    visit(*shape);
    if (const auto* group = dynamic_cast<const TGroupShape*>(shape.get())) forEachShape(group->Children(), visit);
  }
}

} // namespace movelle::pptfile::test
