/*
 * Assembles the movie. Objects are appended to the timeline's object list, identifiers come from
 * one counter shared by every kind of character, and MakeStream encodes the whole list into the
 * tag body. MakeStream settles the file version and frame count, which SaveToBytes then writes
 * into the header, so the header is built only after the body. Saving to a file goes through
 * SaveToBytes and replaces any existing file.
 */
#include "swf/movie/flash_movie.h"

#include "swf/format/bit_writer.h"
#include "swf/movie/definition_order.h"
#include "swf/format/password_hash.h"
#include "swf/format/swf_error.h"
#include "swf/format/tag_codec.h"
#include "swf/format/value_helpers.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace movelle::swf {

// unitFactor_ is declared before frameRect_, so it is set first and the bounds can be scaled by
// it: 550 x 400 pixels become 11000 x 8000 twips.
TFlashMovie::TFlashMovie(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, float frameRate, bool inPixels)
    : TFlashTimeline(PendingOrder::LabelFirst), unitFactor_(inPixels ? 20 : 1),
      frameRect_(TSWFRect::FromBounds(xMin * unitFactor_, yMin * unitFactor_, xMax * unitFactor_, yMax * unitFactor_)),
      frameRate_(SingleToWord(frameRate)) {}

// Compression needs at least version 6, so SetVersion(4) on a compressed movie gives 6.
void TFlashMovie::SetVersion(uint8_t version) { version_ = compressed_ ? std::max<uint8_t>(version, 6) : version; }

void TFlashMovie::SetCompressed(bool compressed) {
  compressed_ = compressed;
  if (compressed_) version_ = std::max<uint8_t>(version_, 6);
}

void TFlashMovie::SetFrameRate(float rate) { frameRate_ = SingleToWord(rate); }
float TFlashMovie::FrameRate() const { return WordToSingle(frameRate_); }
void TFlashMovie::SetProtect(bool protect, std::string password) {
  protect_ = protect;
  password_ = std::move(password);
}

uint16_t TFlashMovie::TakeCharacterID() {
  // Identifiers are 16-bit: running out must not wrap around to ids already in use.
  if (nextId_ > UINT16_MAX) throw SwfError("the movie has used all 65535 character identifiers");
  // nextId_ is 32-bit, so it can reach 65536 after the last identifier and make the next call
  // throw.
  return static_cast<uint16_t>(nextId_++);
}

TFlashSprite& TFlashMovie::AddSprite(TFlashVisualObject* visual) {
  TFlashSprite& sprite = AddIdentified(std::make_unique<TFlashSprite>());
  if (visual) sprite.PlaceObject(visual, 1);
  return sprite;
}

TFlashButton& TFlashMovie::AddButton(bool trackAsMenu, bool advanced) {
  return AddIdentified(std::make_unique<TFlashButton>(trackAsMenu, advanced));
}

TFlashExternalMovie& TFlashMovie::AddExternalMovie(const std::filesystem::path& fileName, uint8_t kind,
                                                   bool parseTags) {
  // The identifier is taken before the import so the file's characters can be numbered after it.
  const uint16_t id = TakeCharacterID();
  std::unique_ptr<TFlashExternalMovie> movie;
  try {
    movie = TFlashExternalMovie::Import(fileName, kind, parseTags, id);
  } catch (...) {
    nextId_ = id; // a failed import reserves nothing
    throw;
  }
  // The counter jumps past every identifier the imported file used.
  nextId_ = movie->NextFreeID();
  return static_cast<TFlashExternalMovie&>(Append(std::move(movie), this));
}

TFlashPlaceObject& TFlashMovie::PlaceObject(TFlashVisualObject* visual, uint16_t depth) {
  return static_cast<TFlashPlaceObject&>(Append(std::make_unique<TFlashPlaceObject>(visual, depth), this));
}

TFlashPlaceObject& TFlashMovie::PlaceMaskedObject(TFlashVisualObject* visual, TFlashVisualObject* mask, uint16_t depth) {
  TFlashSprite& sprite = AddSprite();
  // The mask at depth 1 clips the objects up to depth 2, which is where the visual stands.
  sprite.PlaceObject(mask, 1).SetClipDepth(2);
  sprite.PlaceObject(visual, 2).SetName("mc_Gif");
  return PlaceObject(&sprite, depth);
}

void TFlashMovie::RemoveObject(uint16_t depth, TFlashVisualObject* visual) {
  if (visual)
    AddTag(TSWFRemoveObject{visual->CharacterID(), depth});
  else
    AddTag(TSWFRemoveObject2{depth});
}

void TFlashMovie::EnsureDefinedBefore(const TFlashObject* definition, const TFlashObject* user) {
  auto& list = ObjectList();
  auto find = [&](const TFlashObject* o) {
    return std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
  };
  // Nothing happens when either object is not in the list or the definition already comes first.
  auto def = find(definition), use = find(user);
  if (def == list.end() || use == list.end() || def < use) return;
  // rotate moves the definition to the user's slot and shifts the user and everything after it up
  // to the definition one place later: A(user) B C(definition) becomes C A B.
  std::rotate(use, def, def + 1);
}

std::vector<uint8_t> TFlashMovie::MakeStream() {
  const auto& objects = ObjectList();
  // The file's version is settled before anything is written, because some encodings (clip
  // event flags) depend on it.
  int version = std::max<int>(version_, MaxObjectVersion());
  std::vector<TSWFTag> head;
  if (background_) head.push_back(TSWFSetBackgroundColor{*background_});
  emitStreamHead(head, FrameRate());
  if (protect_) {
    TSWFProtect tag;
    if (!password_.empty()) {
      tag.HasReservedWord = true;
      // A new salt on every call, so two saves with the same password give different hashes.
      tag.PasswordHash = Md5Crypt(password_, RandomSalt());
    }
    head.push_back(std::move(tag));
  }
  // Head tags can raise the version too, and compression forces at least 6.
  for (const auto& tag : head) version = std::max(version, TagMinVersion(tag));
  if (compressed_) version = std::max(version, 6);

  TagContext context;
  context.Version = version;
  std::vector<uint8_t> body;
  BitWriter w(body);
  for (const auto& tag : head) WriteTag(w, tag, context);
  uint32_t frames = 0;
  bool lastIsEnd = false;
  // All objects are encoded before anything is written, so DefinitionsBeforeUse can see every
  // object's tags.
  std::vector<std::vector<TSWFTag>> objectTags(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    if (OnProgress)
      OnProgress(static_cast<int>(std::lround(100.0 * (i + 1) / objects.size())), ProgressKind::EncodingObjects);
    emitObject(i, objectTags[i], version, FrameRate(), frames);
  }
  for (size_t i : DefinitionsBeforeUse(objectTags)) {
    for (const auto& tag : objectTags[i]) {
      WriteTag(w, tag, context);
      lastIsEnd = std::holds_alternative<TSWFEnd>(tag);
    }
  }
  // Two zero bytes, the header of an End tag, close the stream when the objects did not end with
  // one.
  if (!lastIsEnd) w.WriteWord(0);
  // Checked only after encoding, because the frame count is known only then.
  if (frames > UINT16_MAX) throw SwfError("a movie holds at most 65535 frames");
  fileFrameCount_ = static_cast<uint16_t>(frames);
  // The settled version is kept so SaveToBytes writes it into the header.
  version_ = static_cast<uint8_t>(version);
  return body;
}

std::vector<uint8_t> TFlashMovie::SaveToBytes() {
  // MakeStream must come first, because it sets version_ and fileFrameCount_, which are used
  // below.
  std::vector<uint8_t> body = MakeStream();
  TSWFHeader header;
  header.Compressed = compressed_;
  header.Version = version_;
  header.FrameRect = frameRect_;
  header.FrameRate = frameRate_;
  header.FrameCount = fileFrameCount_;
  return SaveSwf(header, body, OnProgress);
}

void TFlashMovie::SaveToFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = SaveToBytes();
  std::error_code ec;
  // Any existing file is removed first. A failure here is ignored and left to the write below.
  std::filesystem::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close so that errors while flushing are caught too.
  if (!out) throw SwfError(path.string() + ": cannot write the movie");
}

} // namespace movelle::swf
