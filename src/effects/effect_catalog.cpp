/*
 * Lists the entrance effects that have generators, each as type, name and the direction codes its
 * generator accepts. The types are those that effect_dispatch's hasGenerator accepts, plus 10, the
 * fade. Codes match what DirectionCode can return; wheel's codes are its spoke counts 1, 2, 3, 4
 * and 8. Each list is built once, in a function-local static. The exit list copies the entrance
 * list and renames only its first entry.
 */
#include "effects/effect_catalog.h"

namespace movelle::effects {

const std::vector<CatalogEffect>& EntranceCatalog() {
  // Type numbers have gaps (24, 27, 35 and others) where no generator exists.
  static const std::vector<CatalogEffect> catalog{
      {1, "appear", {0}},           {2, "fly", {1, 2, 3, 4, 5, 6, 7, 8}}, {3, "blinds", {1, 2}},
      {4, "box", {1, 2}},           {5, "checkerboard", {1, 2}},          {6, "circle", {1, 2}},
      {7, "crawl", {1, 2, 3, 4}},   {8, "diamond", {1, 2}},               {9, "dissolve", {0}},
      {10, "fade", {0}},            {11, "flash-once", {0}},              {12, "peek", {1, 2, 3, 4}},
      {13, "plus", {1, 2}},         {14, "random-bars", {1, 2}},          {15, "spiral", {0}},
      {16, "split", {1, 2, 3, 4}},  {17, "stretch", {1, 2, 3, 4, 5}},     {18, "strips", {1, 2, 3, 4}},
      {19, "swivel", {1, 2}},       {20, "wedge", {0}},                   {21, "wheel", {1, 2, 3, 4, 8}},
      {22, "wipe", {1, 2, 3, 4}},   {23, "zoom", {1, 2, 3, 4, 5, 6}},     {25, "boomerang", {0}},
      {26, "bounce", {0}},          {28, "credits", {0}},                 {29, "ease", {0}},
      {30, "float", {0}},           {31, "grow-and-turn", {0}},           {32, "light-speed", {0}},
      {33, "pinwheel", {0}},        {34, "rise-up", {0}},                 {36, "thin-line", {0}},
      {39, "ascend", {0}},          {40, "center-revolve", {0}},          {42, "descend", {0}},
      {43, "sling", {0}},           {44, "spinner", {0}},                 {45, "stretchy", {0}},
      {46, "zip", {0}},             {47, "arc-up", {0}},                  {48, "faded-zoom", {0}},
      {49, "glide", {0}},           {50, "expand", {0}},                  {53, "fold", {0}},
  };
  return catalog;
}

const std::vector<CatalogEffect>& ExitCatalog() {
  // front() is type 1 only because "appear" is the entrance list's first entry; reordering that
  // list would rename another effect.
  static const std::vector<CatalogEffect> catalog = [] {
    std::vector<CatalogEffect> exits = EntranceCatalog();
    exits.front().Name = "disappear";
    return exits;
  }();
  return catalog;
}

} // namespace movelle::effects
