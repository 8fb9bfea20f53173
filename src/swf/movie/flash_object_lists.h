// Typed, non-owning views over a movie's object list: its buttons, fonts, images, shapes,
// sprites and texts, in file order. A view is taken when asked for, so it always matches the
// object list (objects moved by EnsureDefinedBefore included).
#pragma once

#include "swf/movie/flash_object.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace movelle::swf {

class TFlashButton;
class TFlashFont;
class TFlashImage;
class TFlashShape;
class TFlashSprite;
class TFlashText;

template <class T> class TFlashObjectList {
public:
  // Every object of `objects` that is a T.
  static TFlashObjectList Of(const std::vector<std::unique_ptr<TFlashObject>>& objects) {
    TFlashObjectList list;
    for (const auto& object : objects)
      if (auto* typed = dynamic_cast<T*>(object.get())) list.items_.push_back(typed);
    return list;
  }

  size_t Count() const { return items_.size(); }
  // Throws std::out_of_range past the end.
  T& Items(size_t index) const { return *items_.at(index); }
  // The last object, or none when the list is empty.
  T* Last() const { return items_.empty() ? nullptr : items_.back(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<T*> items_;
};

using TFlashButtonList = TFlashObjectList<TFlashButton>;
using TFlashFontList = TFlashObjectList<TFlashFont>;
using TFlashImageList = TFlashObjectList<TFlashImage>;
using TFlashShapeList = TFlashObjectList<TFlashShape>;
using TFlashSpriteList = TFlashObjectList<TFlashSprite>;
using TFlashTextList = TFlashObjectList<TFlashText>;

} // namespace movelle::swf
