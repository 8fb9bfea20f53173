// The movie's typed lists follow its object list: one type each, in file order.
#include "swf/movie/flash_movie.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

// Identifiers are collected in the list's own iteration order, which is what the test checks.
template <class T> std::vector<uint16_t> ids(const TFlashObjectList<T>& list) {
  std::vector<uint16_t> out;
  for (T* item : list) out.push_back(item->CharacterID());
  return out;
}

TEST(FlashObjectLists, EachListHoldsItsTypeInFileOrder) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  // An empty list counts zero and its Last returns null rather than throwing.
  EXPECT_EQ(movie.Sprites().Count(), 0u);
  EXPECT_EQ(movie.Sprites().Last(), nullptr);
  movie.AddDefinition(TSWFDefineShape{});                    // 1, not a builder shape
  TFlashSprite& outer = movie.AddSprite();                   // 2
  TFlashButton& button = movie.AddButton(false, true);       // 3
  TFlashSprite& inner = movie.AddSprite();                   // 4
  movie.PlaceMaskedObject(&button, &button, 1);              // sprite 5
  outer.PlaceObject(&inner, 1);                              // moves 4 before 2

  // Inner sprite 4 comes before outer sprite 2 because the lists follow the object list's order
  // after the move, not the order of creation.
  EXPECT_EQ(ids(movie.Sprites()), (std::vector<uint16_t>{4, 2, 5}));
  EXPECT_EQ(ids(movie.Buttons()), (std::vector<uint16_t>{3}));
  EXPECT_EQ(&movie.Buttons().Items(0), &button);
  EXPECT_EQ(movie.Sprites().Last()->CharacterID(), 5);
  // Items checks its index: one past the last button throws std::out_of_range.
  EXPECT_THROW(movie.Buttons().Items(1), std::out_of_range);
  EXPECT_EQ(movie.Shapes().Count() + movie.Images().Count() + movie.Fonts().Count() + movie.Texts().Count(), 0u);
}

} // namespace
} // namespace movelle::swf
