#include "swf/movie/flash_external_movie.h"

#include "swf/format/character_id_renumbering.h"
#include "swf/format/swf_error.h"
#include "swf/format/swf_reader.h"
#include "swf/format/tag_codec.h"

#include <algorithm>

namespace movelle::swf {

namespace {

// Tags of the file that never reach the movie: the file's own end, background and
// protection settings.
bool alwaysDropped(uint16_t code) {
  return code == 0 || code == 9 || code == 24 || code == 58 || code == 64;
}

bool isPlacementOrRemoval(uint16_t code) { return code == 4 || code == 5 || code == 26 || code == 28; }

// Control tags that a kind-3 import moves into its sprite (ShowFrame apart).
bool belongsInSprite(uint16_t code) {
  switch (code) {
  case 4: case 5: case 12: case 15: case 18: case 19: case 26: case 28: case 43: case 45: return true;
  default: return false;
  }
}

// Defining tags counted for the identifier block: each takes one identifier, an ImportAssets
// tag one per asset.
uint32_t definitionsReserved(const TSWFTagInfo& info) {
  if (info.TagObject)
    if (const auto* imports = std::get_if<TSWFImportAssets>(&*info.TagObject))
      return static_cast<uint32_t>(imports->Assets.size());
  return IsDefinitionTag(info.TagCode) ? 1 : 0;
}

// The first tag that failed to decode, at any depth, or none.
const TSWFErrorTag* firstBrokenTag(const TSWFTag& tag) {
  if (const auto* error = std::get_if<TSWFErrorTag>(&tag)) return error;
  if (const auto* sprite = std::get_if<TSWFDefineSprite>(&tag))
    for (const auto& inner : sprite->ControlTags)
      if (const auto* error = firstBrokenTag(inner)) return error;
  return nullptr;
}

} // namespace

std::unique_ptr<TFlashExternalMovie> TFlashExternalMovie::Import(const std::filesystem::path& fileName, uint8_t kind,
                                                                 bool parseTags, uint16_t firstId) {
  std::error_code ec;
  // A missing file imports nothing, but its identifier block is still reserved.
  if (!std::filesystem::exists(fileName, ec) && !ec) return create(fileName, kind, parseTags, firstId, nullptr);
  TSWFStreamReader reader;
  reader.LoadFromFile(fileName);
  return create(fileName, kind, parseTags, firstId, &reader);
}

std::unique_ptr<TFlashExternalMovie> TFlashExternalMovie::ImportBytes(const std::string& name,
                                                                      std::span<const uint8_t> file, uint8_t kind,
                                                                      bool parseTags, uint16_t firstId) {
  TSWFStreamReader reader;
  try {
    reader.LoadFromBytes(file);
  } catch (const SwfError& e) {
    throw SwfError(name + ": " + e.what());
  }
  return create(name, kind, parseTags, firstId, &reader);
}

std::unique_ptr<TFlashExternalMovie> TFlashExternalMovie::create(const std::filesystem::path& fileName, uint8_t kind,
                                                                 bool parseTags, uint16_t firstId,
                                                                 TSWFStreamReader* reader) {
  if (kind > 3)
    throw SwfError(fileName.string() + ": unknown import kind " + std::to_string(kind) + " (0 to 3)");
  std::unique_ptr<TFlashExternalMovie> movie(
      new TFlashExternalMovie(fileName, static_cast<TExternalMovieKind>(kind), parseTags));
  movie->SetCharacterID(firstId);
  movie->load(reader, firstId);
  return movie;
}

void TFlashExternalMovie::load(TSWFStreamReader* reader, uint16_t firstId) {
  const bool asSprite = kind_ == TExternalMovieKind::AsSprite;
  const std::string name = fileName_.string();
  uint32_t reserved = 0;
  if (reader) {
    TSWFReadOptions options;
    options.ParseTags = parseTags_;
    options.ParseActions = false; // actions are copied, never re-encoded
    try {
      reader->ReadBody(options);
    } catch (const SwfError& e) {
      throw SwfError(name + ": " + e.what());
    }
    header_ = reader->Header();
    for (const TSWFTagInfo& info : reader->Tags()) {
      reserved += definitionsReserved(info);
      if (info.TagObject) {
        if (const TSWFErrorTag* broken = firstBrokenTag(*info.TagObject))
          throw SwfError(name + ": malformed " + TagName(broken->TagCode) + " tag: " + broken->Message);
        tags_.push_back(*info.TagObject);
      } else if (info.TagCode == 1) {
        tags_.push_back(TSWFShowFrame{}); // frames are counted by their tag type
      } else {
        auto bytes = std::span<const uint8_t>(reader->Body()).subspan(info.Position + (info.LongHeader ? 6 : 2),
                                                                      info.Length);
        tags_.push_back(TSWFUnknownTag{info.TagCode, info.LongHeader, {bytes.begin(), bytes.end()}});
      }
    }
    if (parseTags_) {
      CharacterIdRenumbering renumbering(uint32_t{firstId} + (asSprite ? 1 : 0));
      try {
        for (auto& tag : tags_) renumbering.CollectDefinitions(tag);
      } catch (const SwfError& e) {
        throw SwfError(name + ": " + e.what());
      }
      for (auto& tag : tags_) renumbering.Rewrite(tag);
      // Definitions the count above does not know still need their identifiers kept free.
      reserved = std::max(reserved, renumbering.Count());
    }
  }
  nextFreeId_ = uint32_t{firstId} + reserved + 1 + (asSprite ? 1 : 0);
  // The last identifier of the block must still be a valid one.
  if (nextFreeId_ - 1 > UINT16_MAX) throw SwfError(name + ": importing it needs identifiers beyond 65535");
}

int TFlashExternalMovie::MinVersion() const {
  int version = tags_.empty() ? 1 : header_.Version;
  for (const auto& tag : tags_) version = std::max(version, TagMinVersion(tag));
  return version;
}

void TFlashExternalMovie::Emit(std::vector<TSWFTag>& out, int) const {
  const bool asSprite = kind_ == TExternalMovieKind::AsSprite;
  TSWFDefineSprite sprite;
  sprite.SpriteID = SpriteID();
  uint32_t spriteFrames = 0;
  for (const auto& tag : tags_) {
    const uint16_t code = TagCodeOf(tag);
    if (alwaysDropped(code)) continue;
    if (code == 1 && (kind_ == TExternalMovieKind::DefinitionsOnly || kind_ == TExternalMovieKind::WithoutFrames))
      continue;
    if (kind_ == TExternalMovieKind::DefinitionsOnly && isPlacementOrRemoval(code)) continue;
    // Unparsed tags are copied as they stand; only parsed ones are offered for a veto.
    if (OnWriteTag && parseTags_) {
      bool write = true;
      OnWriteTag(tag, write);
      if (!write) continue;
    }
    if (asSprite && (code == 1 || belongsInSprite(code))) {
      sprite.ControlTags.push_back(tag);
      if (code == 1) ++spriteFrames;
    } else {
      out.push_back(tag);
    }
  }
  if (!asSprite) return;
  // A sprite shows at least one frame, and its last frame closes with a ShowFrame.
  if (spriteFrames == 0 || !std::holds_alternative<TSWFShowFrame>(sprite.ControlTags.back())) {
    sprite.ControlTags.push_back(TSWFShowFrame{});
    ++spriteFrames;
  }
  if (spriteFrames > UINT16_MAX) throw SwfError(fileName_.string() + ": more than 65535 frames to import");
  sprite.FrameCount = static_cast<uint16_t>(spriteFrames);
  out.push_back(std::move(sprite));
}

} // namespace movelle::swf
