// A slide movie with one test object, and readers for what a generator left in it: the last
// placement, what stands at a depth after the frame, and the mask a masked placement shows.
#pragma once

#include "effects/an_effect.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"

#include <memory>
#include <optional>

namespace movelle::effects::test {

struct EffectBench {
  std::unique_ptr<swf::TFlashMovie> Movie = std::make_unique<swf::TFlashMovie>(0, 0, 720, 540, 10.0f, true);
  swf::TFlashShape* Object = nullptr;
  TAnEffect Effect;

  // A 200 × 100 object at (100, 50) on a 720 × 540 slide at 10 frames per second; the effect
  // lasts n frames (Duration n / 10 s) and the bench is at its step k.
  explicit EffectBench(int32_t n = 10, int32_t k = 0) {
    auto shape = std::make_unique<swf::TFlashShape>();
    Object = &Movie->AddIdentified(std::move(shape));
    Object->SetBounds(0, 0, 200, 100);
    Object->SetSolidColor(swf::SWFRGBA(0, 0, 255));
    Object->Edges().MakeRectangle(200, 100);
    Object->Edges().EndEdges();
    Effect.Movie = Movie.get();
    Effect.Target = Object;
    Effect.SlideWidth = 720;
    Effect.SlideHeight = 540;
    Effect.FrameRate = 10;
    Effect.Depth = 5;
    Effect.Duration = n / 10.0f;
    Effect.X = 100;
    Effect.Y = 50;
    Effect.Width = 200;
    Effect.Height = 100;
    Effect.Frame = k;
  }

  // The placements the movie's timeline holds, in order.
  std::vector<const swf::TFlashPlaceObject*> Placements() const {
    std::vector<const swf::TFlashPlaceObject*> all;
    for (const auto& object : Movie->ObjectList())
      if (auto* place = dynamic_cast<const swf::TFlashPlaceObject*>(object.get())) all.push_back(place);
    return all;
  }
  const swf::TFlashPlaceObject* LastPlacement() const {
    auto all = Placements();
    return all.empty() ? nullptr : all.back();
  }
  // Whether something stands at the depth once the timeline's tags so far have run.
  bool Occupied(uint16_t depth) const {
    bool occupied = false;
    for (const auto& object : Movie->ObjectList()) {
      if (auto* place = dynamic_cast<const swf::TFlashPlaceObject*>(object.get()); place && place->Place().Depth == depth)
        occupied = place->Visual() != nullptr || occupied;
      if (auto* tag = dynamic_cast<const swf::TFlashTagObject*>(object.get()))
        if (auto* remove = std::get_if<swf::TSWFRemoveObject2>(&tag->Tag); remove && remove->Depth == depth)
          occupied = false;
    }
    return occupied;
  }
};

inline double ScaleOf(int32_t fixed) { return fixed / 65536.0; }

} // namespace movelle::effects::test
