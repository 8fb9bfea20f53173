// Builds presentations whose pictures are highly compressed metafiles, as a hostile file holds
// them: a few kilobytes that inflate to many megabytes, named by many picture store entries and
// drawn by many shapes.
#pragma once

#include "pptfile/shape_property_ids.h"
#include "slide_builder.h"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace movelle::pptfile::test {

// A WMF blip record whose metafile (a header, then zeros) inflates to `inflatedBytes`.
inline Bytes compressedWmfBlip(uint32_t inflatedBytes, uint8_t identifier) {
  Bytes wmf(inflatedBytes, 0);
  const uint16_t header[] = {1, 9, 0x300};
  for (size_t i = 0; i < 3; ++i) {
    wmf[2 * i] = static_cast<uint8_t>(header[i]);
    wmf[2 * i + 1] = static_cast<uint8_t>(header[i] >> 8);
  }
  uLongf packedSize = compressBound(wmf.size());
  Bytes packed(packedSize);
  if (compress2(packed.data(), &packedSize, wmf.data(), wmf.size(), 9) != Z_OK)
    throw std::runtime_error("cannot compress the test metafile");
  packed.resize(packedSize);
  // Identifier, then the metafile header: size, bounds, size in EMU, saved size, compression, filter.
  Bytes data = concat({Bytes(16, identifier),
                       u32s({inflatedBytes, 0, 0, 100, 100, 100 * 12700, 100 * 12700, static_cast<uint32_t>(packedSize)}),
                       {0x00, 0xFE}, packed});
  return record(0, 0x216, 0xF01B, data);
}

// A picture store entry whose blip lies at `offset` of the "Pictures" stream.
inline Bytes storeEntry(uint32_t blipSize, uint32_t offset) {
  const Bytes data = concat({{3, 3}, Bytes(16, 0), {0, 0}, u32s({blipSize, 1, offset}), {0, 0, 0, 0}});
  return record(2, 3, 0xF007, data);
}

// The file of a presentation like buildPresentation's, with a "Pictures" stream beside the
// document; written as version 4, whose one FAT sector holds a few megabytes.
inline Bytes buildPresentationFileWithPictures(const BuiltPage& masterPage, const BuiltPage& slidePage,
                                               const Bytes& drawingGroup, const Bytes& pictures) {
  DocumentStream stream;
  std::vector<uint32_t> offsets{stream.add(container(
      rt::kDocument, {documentAtom(), drawingGroup, record(0xF, 1, rt::kSlideListWithText, slidePersist(2, masterPage.SlideId)),
                      record(0xF, 0, rt::kSlideListWithText, slidePersist(3, slidePage.SlideId)),
                      atom(rt::kEndDocumentAtom, {})}))};
  offsets.push_back(stream.add(masterPage.Container));
  offsets.push_back(stream.add(slidePage.Container));
  const uint32_t directory = stream.add(persistDirectory(1, offsets));
  const uint32_t edit = stream.add(userEdit(0, directory, 1, 4));
  return buildCompoundFile({{u"PowerPoint Document", stream.bytes}, {u"Current User", currentUser(edit)},
                            {u"Pictures", pictures}},
                           4)
      .bytes;
}

struct PictureBomb {
  Bytes file;
  size_t entries = 0;
};

// A presentation of one slide whose `shapes` picture shapes show store entries 1..shapes; the
// entries name `distinct` blips of `inflatedBytes` each in turn (1 distinct blip: every entry
// names the same one).
inline PictureBomb buildPictureBomb(size_t shapes, size_t distinct, uint32_t inflatedBytes) {
  Bytes pictures(8, 0); // no blip at offset 0, which an entry reads as "none given"
  std::vector<std::pair<uint32_t, uint32_t>> blips; // offset, size
  for (size_t b = 0; b < distinct; ++b) {
    const Bytes blip = compressedWmfBlip(inflatedBytes, static_cast<uint8_t>(b + 1));
    blips.emplace_back(static_cast<uint32_t>(pictures.size()), static_cast<uint32_t>(blip.size()));
    pictures = concat({pictures, blip});
  }
  Bytes entries, shapeRecords;
  for (size_t i = 0; i < shapes; ++i) {
    const auto [offset, size] = blips[i % distinct];
    entries = concat({entries, storeEntry(size, offset)});
    const auto at = static_cast<int16_t>(8 * (i % 60));
    shapeRecords = concat({shapeRecords, shapeContainer({fsp(75, static_cast<uint32_t>(i + 2), 0xA00),
                                                         fopt({{0x4000 | pptfile::prop::kPib, static_cast<uint32_t>(i + 1)}}),
                                                         clientAnchor(at, at, static_cast<int16_t>(at + 400),
                                                                      static_cast<int16_t>(at + 300))})});
  }
  const Bytes drawingGroup =
      container(rt::kDrawingGroup, {container(rt::kOfficeArtDggContainer, {record(0xF, 0, 0xF001, entries)})});
  PictureBomb bomb;
  bomb.entries = shapes;
  bomb.file = buildPresentationFileWithPictures(master(kMasterId), slide(256, shapeRecords), drawingGroup, pictures);
  return bomb;
}

} // namespace movelle::pptfile::test
