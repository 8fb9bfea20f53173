/*
 * Reads four fixed-layout atoms. Each Read first requires the record to hold its fixed part, then
 * seeks to the record's data and reads the fields in stored order. SeekToData positions the
 * header's own stream, so the header must belong to the stream passed in.
 */
#include "pptfile/ppt_atoms.h"

#include "pptfile/sv_stream.h"
#include "pptfile/units.h"

namespace movelle::pptfile {

TpptCurrentUserAtom TpptCurrentUserAtom::Read(TSvStream& stream, const TGenericBiff& header) {
  // The 20 bytes are three dwords, two words, two bytes and two skipped bytes.
  header.RequireLength(20);
  header.SeekToData();
  TpptCurrentUserAtom atom;
  atom.Size = stream.ReadDWord();
  atom.HeaderToken = stream.ReadDWord();
  atom.OffsetToCurrentEdit = stream.ReadDWord();
  atom.UserNameLength = stream.ReadWord();
  atom.DocFileVersion = stream.ReadWord();
  atom.MajorVersion = stream.ReadByte();
  atom.MinorVersion = stream.ReadByte();
  // Two bytes the reader does not use come before the user name.
  stream.Skip(2);
  // The user name is optional information; one that does not fit in the record is left out.
  if (header.HasBytes(atom.UserNameLength)) atom.UserName = stream.ReadChars(atom.UserNameLength, false);
  return atom;
}

TpptUserEditAtom TpptUserEditAtom::Read(TSvStream& stream, const TGenericBiff& header) {
  // The fixed fields take 26 bytes; the encryption reference needs 32.
  header.RequireLength(26);
  header.SeekToData();
  TpptUserEditAtom atom;
  atom.Offset = header.Offset;
  atom.LastSlideId = stream.ReadDWord();
  atom.Version = stream.ReadWord();
  atom.MinorVersion = stream.ReadByte();
  atom.MajorVersion = stream.ReadByte();
  atom.OffsetLastEdit = stream.ReadDWord();
  atom.OffsetPersistDirectory = stream.ReadDWord();
  atom.DocPersistIdRef = stream.ReadDWord();
  atom.PersistIdSeed = stream.ReadDWord();
  atom.LastView = stream.ReadWord();
  // Recorded before the optional tail, so it marks the end of the 26 fixed bytes whatever the
  // record's length.
  atom.EndPosition = stream.Position();
  // Bytes 26 and 27 are skipped and the reference is the dword at 28. So it is read only when the
  // record reaches 32 bytes; otherwise it stays empty.
  if (header.Length >= 32) {
    stream.Skip(2);
    atom.EncryptSessionPersistIdRef = stream.ReadDWord();
  }
  return atom;
}

TpptSlidePersistAtom TpptSlidePersistAtom::Read(TSvStream& stream, const TGenericBiff& header) {
  header.RequireLength(16);
  header.SeekToData();
  TpptSlidePersistAtom atom;
  atom.PersistIdRef = stream.ReadDWord();
  atom.Flags = stream.ReadDWord();
  atom.NumberTexts = stream.ReadDWord();
  atom.SlideId = stream.ReadDWord();
  return atom;
}

TPageSetup TPageSetup::Read(TSvStream& stream, const TGenericBiff& header) {
  // The 40 bytes are two sizes, 16 skipped bytes, two dwords, two words and four flag bytes.
  header.RequireLength(40);
  header.SeekToData();
  TPageSetup page;
  // Both sizes are converted from master units to points.
  page.SlideWidth = MasterToPoints(stream.ReadInt32());
  page.SlideHeight = MasterToPoints(stream.ReadInt32());
  stream.Skip(16); // notes size and zoom ratio
  page.NotesMasterPersistIdRef = stream.ReadDWord();
  page.HandoutMasterPersistIdRef = stream.ReadDWord();
  page.FirstSlideNumber = stream.ReadWord();
  // The sum is computed as int and cast back, so a stored 0xFFFF wraps to 0.
  page.SlideSizeType = static_cast<uint16_t>(stream.ReadWord() + 1);
  page.SaveWithFonts = stream.ReadByte() != 0;
  page.OmitTitlePlace = stream.ReadByte() != 0;
  page.RightToLeft = stream.ReadByte() != 0;
  page.ShowComments = stream.ReadByte() != 0;
  return page;
}

} // namespace movelle::pptfile
