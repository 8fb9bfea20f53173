// Office Drawing records of a slide's drawing and the small atoms of a shape container: the
// shape atom (id, flags, type), the anchors, the group's coordinate space, the drawing atom and
// the placeholder atom. Each reader checks the record's length before reading.
#pragma once

#include "pptfile/generic_biff.h"
#include "pptfile/sv_stream.h"

#include <cstdint>
#include <optional>

namespace movelle::pptfile {

namespace rt {
inline constexpr uint16_t kOfficeArtSpgrContainer = 0xF003;
inline constexpr uint16_t kOfficeArtSpContainer = 0xF004;
inline constexpr uint16_t kOfficeArtFDGGBlock = 0xF006;
inline constexpr uint16_t kOfficeArtFDG = 0xF008;
inline constexpr uint16_t kOfficeArtFSPGR = 0xF009;
inline constexpr uint16_t kOfficeArtFSP = 0xF00A;
inline constexpr uint16_t kOfficeArtFOPT = 0xF00B;
inline constexpr uint16_t kOfficeArtChildAnchor = 0xF00F;
inline constexpr uint16_t kOfficeArtClientAnchor = 0xF010;
inline constexpr uint16_t kOfficeArtClientData = 0xF011;
inline constexpr uint16_t kOfficeArtSecondaryFOPT = 0xF121;
inline constexpr uint16_t kOfficeArtTertiaryFOPT = 0xF122;
inline constexpr uint16_t kColorSchemeAtom = 2032;
inline constexpr uint16_t kExObjRefAtom = 3009;
inline constexpr uint16_t kOEPlaceholderAtom = 3011;
inline constexpr uint16_t kInteractiveInfo = 4082;
inline constexpr uint16_t kAnimationInfo = 4116;
inline constexpr uint16_t kSSSlideInfoAtom = 1017;
} // namespace rt

// Flags of the shape atom.
namespace shape_flags {
inline constexpr uint32_t kGroup = 0x1;
inline constexpr uint32_t kChild = 0x2;
inline constexpr uint32_t kPatriarch = 0x4;
inline constexpr uint32_t kDeleted = 0x8;
inline constexpr uint32_t kOle = 0x10;
inline constexpr uint32_t kHasMaster = 0x20;
inline constexpr uint32_t kFlipH = 0x40;
inline constexpr uint32_t kFlipV = 0x80;
inline constexpr uint32_t kConnector = 0x100;
inline constexpr uint32_t kHasAnchor = 0x200;
inline constexpr uint32_t kBackground = 0x400;
inline constexpr uint32_t kHasShapeType = 0x800;
} // namespace shape_flags

// The shape atom: the shape type is the record's instance.
struct TOfficeArtFSP {
  uint16_t ShapeType = 0;
  uint32_t Id = 0;
  uint32_t Flags = 0;
  static TOfficeArtFSP Read(TSvStream& stream, const TGenericBiff& header);
};

// A rectangle as stored, before any unit conversion.
struct TRawRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool operator==(const TRawRect&) const = default;
};

// The group's own coordinate space (OfficeArtFSPGR) and a child's anchor in it: four 32-bit
// values left, top, right, bottom.
TRawRect ReadRawRect(TSvStream& stream, const TGenericBiff& header);
// A shape's place on the slide in master units: 8 bytes (16-bit top, left, right, bottom) or
// 16 bytes (32-bit left, top, right, bottom).
TRawRect ReadClientAnchor(TSvStream& stream, const TGenericBiff& header);

// The placeholder atom of a shape's client data.
struct TpptOEPlaceholderAtom {
  int32_t PlacementIndex = 0; // the position of the placeholder on its layout
  uint8_t PlaceholderType = 0; // the placement id
  uint8_t Size = 0;
  static TpptOEPlaceholderAtom Read(TSvStream& stream, const TGenericBiff& header);
};

// A slide's or master's colour scheme: eight colours, packed with red in the low byte.
struct TpptColorSchemeAtom {
  static constexpr int kCount = 8;
  uint32_t Colors[kCount] = {};
  static TpptColorSchemeAtom Read(TSvStream& stream, const TGenericBiff& header);
};

// The slide atom of a slide or master.
struct TpptSlideAtom {
  uint8_t Layout = 0;         // first byte of the geometry field
  uint8_t PlaceholderTypes[8] = {};
  uint32_t MasterId = 0;
  uint32_t NotesId = 0;
  uint16_t Flags = 0;         // bit 0 master objects, bit 1 master scheme, bit 2 master background
  static TpptSlideAtom Read(TSvStream& stream, const TGenericBiff& header);
};

// The notes atom of a notes page.
struct TpptNotesAtom {
  uint32_t SlideId = 0;
  uint16_t Flags = 0;
  static TpptNotesAtom Read(TSvStream& stream, const TGenericBiff& header);
};

} // namespace movelle::pptfile
