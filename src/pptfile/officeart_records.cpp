/*
 * Reads the fixed-layout atoms of a drawing and a slide. Each reader first calls RequireLength for
 * the bytes it reads, then seeks to the record's data and reads the fields in stored order. Bytes
 * past those fields are left unread.
 */
#include "pptfile/officeart_records.h"

namespace movelle::pptfile {

TOfficeArtFSP TOfficeArtFSP::Read(TSvStream& stream, const TGenericBiff& header) {
  header.RequireLength(8);
  header.SeekToData();
  TOfficeArtFSP fsp;
  // The shape type comes from the record header's instance, not from the data.
  fsp.ShapeType = header.Instance;
  fsp.Id = stream.ReadDWord();
  fsp.Flags = stream.ReadDWord();
  return fsp;
}

TRawRect ReadRawRect(TSvStream& stream, const TGenericBiff& header) {
  header.RequireLength(16);
  header.SeekToData();
  TRawRect rect;
  rect.Left = stream.ReadInt32();
  rect.Top = stream.ReadInt32();
  rect.Right = stream.ReadInt32();
  rect.Bottom = stream.ReadInt32();
  return rect;
}

TRawRect ReadClientAnchor(TSvStream& stream, const TGenericBiff& header) {
  // Records of 16 bytes or more use the 32-bit layout. Shorter ones use the 8-byte layout, whose
  // 16-bit values come in the order top, left, right, bottom and are widened into the 32-bit
  // fields.
  if (header.Length >= 16) return ReadRawRect(stream, header);
  header.RequireLength(8);
  header.SeekToData();
  TRawRect rect;
  rect.Top = stream.ReadInt16();
  rect.Left = stream.ReadInt16();
  rect.Right = stream.ReadInt16();
  rect.Bottom = stream.ReadInt16();
  return rect;
}

TpptOEPlaceholderAtom TpptOEPlaceholderAtom::Read(TSvStream& stream, const TGenericBiff& header) {
  // 6 bytes: a 4-byte index and two single bytes.
  header.RequireLength(6);
  header.SeekToData();
  TpptOEPlaceholderAtom atom;
  atom.PlacementIndex = stream.ReadInt32();
  atom.PlaceholderType = stream.ReadByte();
  atom.Size = stream.ReadByte();
  return atom;
}

TpptColorSchemeAtom TpptColorSchemeAtom::Read(TSvStream& stream, const TGenericBiff& header) {
  // 8 colours of 4 bytes: 32 bytes.
  header.RequireLength(4 * kCount);
  header.SeekToData();
  TpptColorSchemeAtom scheme;
  // The top byte of each stored colour is dropped, so only the RGB is kept.
  for (uint32_t& color : scheme.Colors) color = stream.ReadDWord() & 0xFFFFFF;
  return scheme;
}

TpptSlideAtom TpptSlideAtom::Read(TSvStream& stream, const TGenericBiff& header) {
  // 22 bytes: 1 layout byte, 3 skipped bytes, 8 placeholder types, two 4-byte ids and 2 bytes of
  // flags.
  header.RequireLength(22);
  header.SeekToData();
  TpptSlideAtom atom;
  atom.Layout = stream.ReadByte();
  // These 3 bytes are the rest of the 4-byte geometry field, whose first byte is Layout.
  stream.Skip(3);
  for (uint8_t& type : atom.PlaceholderTypes) type = stream.ReadByte();
  atom.MasterId = stream.ReadDWord();
  atom.NotesId = stream.ReadDWord();
  atom.Flags = stream.ReadWord();
  return atom;
}

TpptNotesAtom TpptNotesAtom::Read(TSvStream& stream, const TGenericBiff& header) {
  // 6 bytes: a 4-byte slide id and 2 bytes of flags.
  header.RequireLength(6);
  header.SeekToData();
  TpptNotesAtom atom;
  atom.SlideId = stream.ReadDWord();
  atom.Flags = stream.ReadWord();
  return atom;
}

} // namespace movelle::pptfile
