/*
 * Reads the document's font table. TFontCollection::Read walks the container's child records in
 * order, decoding each FontEntityAtom into an entry and marking the latest entry as embedded when
 * an embedded-font blob follows it. The number of entries is capped, and going past the cap throws
 * ReadError.
 */
#include "pptfile/font_collection.h"

#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/reader_limits.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

namespace {

constexpr uint32_t kFaceNameBytes = 64;

// Only U+0020 is trimmed; a name made entirely of spaces becomes empty.
std::u16string trimSpaces(std::u16string text) {
  const auto first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return {};
  const auto last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

} // namespace

TpptFontEntityAtom TpptFontEntityAtom::Read(TSvStream& stream, const TGenericBiff& header) {
  // 68 bytes: the 64-byte face name and the four single bytes read after it.
  header.RequireLength(68);
  header.SeekToData();
  TpptFontEntityAtom font;
  // The face name is UTF-16 padded with zeros; it is trimmed as UTF-16 so that names outside
  // any 8-bit code page (CJK font names) survive.
  font.FaceName = trimSpaces(stream.ReadZString(kFaceNameBytes));
  // Seeks past the full name field, however many bytes the string read took.
  stream.Seek(header.DataOffset() + kFaceNameBytes);
  font.CharSet = stream.ReadByte();
  font.Flags1 = stream.ReadByte();
  font.Flags2 = stream.ReadByte();
  // Only the low 4 bits are kept, and values above 2 become 0 (default).
  const uint8_t pitch = stream.ReadByte() & 0x0F;
  font.Pitch = pitch <= 2 ? pitch : 0;
  return font;
}

TFontCollection TFontCollection::Read(TSvStream& stream, const TGenericBiff& fontCollection) {
  TFontCollection fonts;
  for (auto records = fontCollection.GetEnumerator(); !records.Eof(); records.Next()) {
    const TGenericBiff record = records.Current();
    if (record.RecType == rt::kFontEntityAtom) {
      if (fonts.items_.size() >= limits::kMaxListItems) throw ReadError("too many fonts");
      fonts.items_.push_back(TpptFontEntityAtom::Read(stream, record));
    } else if (record.RecType == rt::kFontEmbedDataBlob && !fonts.items_.empty()) {
      fonts.items_.back().Embedded = true;
    }
  }
  return fonts;
}

} // namespace movelle::pptfile
