/*
 * Reads the bullet pictures kept in the document's "___PPT9" binary tag. Only the first blip
 * collection container in that tag is used, and each entity atom in it wraps one blip record. Each
 * entity becomes either a picture atom or a Missing atom with a reason. With readNow set, all of
 * them are loaded before the collection is returned.
 */
#include "pptfile/bullet_pictures.h"

#include "pptfile/blip.h"
#include "pptfile/read_error.h"
#include "pptfile/reader_limits.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/sv_stream.h"
#include "pptfile/tags.h"

namespace movelle::pptfile {

namespace {

constexpr uint16_t kBlipCollection9 = 2040;
constexpr uint16_t kBlipEntity9Atom = 2041;

// An entity holds a 16-bit value and then a whole blip record.
TPictureAtom readEntity(const TGenericBiff& entity, TDecodeBudget* budget) {
  // An entity needs room for its 2-byte value and a full record header after it.
  if (entity.Length < 2 + TGenericBiff::kHeaderSize) return TPictureAtom::Missing("the bullet picture is cut short");
  TSvStream& stream = *entity.Stream;
  stream.Seek(entity.DataOffset() + 2);
  const TGenericBiff blip = TGenericBiff::Create(stream);
  // The inner blip must end inside its entity, or the entry is reported missing.
  if (blip.EndOffset() > entity.EndOffset()) return TPictureAtom::Missing("the bullet picture runs past its entry");
  if (!IsBlipRecord(blip.RecType)) return TPictureAtom::Missing("the bullet picture's record is not a picture");
  return TPictureAtom(blip, budget);
}

} // namespace

TBulletGraphicCollection ReadBulletPictures(const TTags& documentTags, bool readNow, TDecodeBudget* budget) {
  TBulletGraphicCollection pictures;
  const auto blob = documentTags.OpenBinaryTag(u"___PPT9");
  // No tag, or a tag that is not a container, gives an empty collection.
  if (!blob || !blob->IsContainer()) return pictures;
  auto records = blob->GetEnumerator();
  const TGenericBiff* collection = records.Find(kBlipCollection9, TSearchMode::FromFirst);
  if (!collection || !collection->IsContainer()) return pictures;
  const TGenericBiff collectionHeader = *collection;
  for (auto entities = collectionHeader.GetEnumerator(); !entities.Eof(); entities.Next()) {
    const TGenericBiff entity = entities.Current();
    // Records of any other type in the collection are skipped.
    if (entity.RecType != kBlipEntity9Atom) continue;
    // Reaching the list limit throws ReadError instead of growing the list further.
    if (pictures.Count() >= limits::kMaxListItems) throw ReadError("the bullet picture list has too many entries");
    pictures.Add(readEntity(entity, budget));
  }
  if (readNow) pictures.LoadAll();
  return pictures;
}

} // namespace movelle::pptfile
