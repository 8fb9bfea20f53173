// Small presentation files made by the tests that hand them to the program: slides and masters
// with damaged drawings, titles and names holding control characters, pictures and sounds.
#pragma once

#include "tests/pptfile/slide_builder.h"
#include "tests/swf/media/media_test_support.h"

#include <filesystem>
#include <string>
#include <vector>

namespace movelle::test {

using pptfile::test::Bytes;

// A shape whose shape atom is cut short: reading the drawing fails after the shapes before it.
inline Bytes damagedShape() {
  using namespace pptfile::test;
  return shapeContainer({record(2, 1, pptfile::rt::kOfficeArtFSP, Bytes(4, 0))});
}

inline Bytes plainRectangle(uint32_t id) { return pptfile::test::rectangle(id, 10, 10, 100, 60); }

// The title text of a page in the page list: a title text header, then the characters.
inline Bytes listTitle(const std::u16string& title) {
  using namespace pptfile::test;
  return concat({atom(pptfile::rt::kTextHeaderAtom, u32s({0})), atom(pptfile::rt::kTextCharsAtom, utf16(title))});
}

// A rectangle named `name` (the shape name property, stored as a complex string).
inline Bytes namedRectangle(uint32_t id, const std::u16string& name) {
  using namespace pptfile::test;
  const Bytes stored = concat({utf16(name), Bytes{0, 0}});
  const auto mu = [](float points) { return static_cast<int16_t>(points * 8); };
  return shapeContainer({fsp(1, id, 0xA00), fopt({{0x8000 | 896, static_cast<uint32_t>(stored.size())}}, stored),
                         clientAnchor(mu(10), mu(10), mu(100), mu(60))});
}

// Document records holding one PNG picture in the picture store and one sound with the given
// stored name, extension and bytes.
inline Bytes pictureAndSound(const std::u16string& soundName, const std::u16string& soundExtension,
                             const Bytes& soundBytes) {
  using namespace pptfile::test;
  const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 7};
  const Bytes blip = record(0, 0x6E0, 0xF01E, concat({Bytes(16, 1), {0xFF}, png}));
  // A store entry: blip types, identifier, tag, size, reference count, delay offset, no name.
  const Bytes entry = record(
      2, 6, 0xF007, concat({{6, 6}, Bytes(16, 0), {0, 0}, u32s({static_cast<uint32_t>(blip.size()), 1, 0}), {0, 0, 0, 0}, blip}));
  const Bytes pictures = container(pptfile::rt::kDrawingGroup, {container(0xF000, {container(0xF001, {entry})})});
  const auto text = [](const std::u16string& value, uint16_t instance) {
    return atom(pptfile::rt::kCString, utf16(value), instance);
  };
  const Bytes sounds = container(pptfile::rt::kSoundCollection,
                                 {atom(2021, u32s({1})), container(2022, {text(soundName, 0), text(soundExtension, 1),
                                                                          text(u"1", 2), atom(2023, soundBytes)})});
  return concat({pictures, sounds});
}

// Writes the file and returns its path.
inline std::string writePresentation(const std::filesystem::path& path, const std::vector<pptfile::test::BuiltPage>& masters,
                                     const std::vector<pptfile::test::BuiltPage>& slides,
                                     const Bytes& extraDocumentChildren = {},
                                     const std::vector<pptfile::test::TestStream>& moreStreams = {}) {
  std::filesystem::create_directories(path.parent_path());
  writeBytes(path, pptfile::test::buildPresentationFile(masters, slides, extraDocumentChildren, moreStreams));
  return path.string();
}

} // namespace movelle::test
