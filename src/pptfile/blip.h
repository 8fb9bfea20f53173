// Blip records (the picture records of Office Drawing, types 0xF018 to 0xF117): which picture
// format an instance means, and reading one into the bytes of a file of that format.
#pragma once

#include "pptfile/generic_biff.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace movelle::pptfile {

// Picture types as the model numbers them; 0 for a blip of no known format.
enum TPictureType : uint16_t {
  kPictureNone = 0,
  kPictureEmf = 2,
  kPictureWmf = 3,
  kPicturePict = 4,
  kPictureJpeg = 5,
  kPicturePng = 6,
  kPictureBitmap = 7,
  kPictureGif = 8,
};

inline constexpr uint16_t kFirstBlipType = 0xF018;
inline constexpr uint16_t kLastBlipType = 0xF117;

struct TBlipFormat {
  uint16_t PictureType = kPictureNone;
  std::u16string Extension; // "emf", "wmf", "pict", "jpg", "png", "bmp", "GIF"; empty when none
  uint32_t IdentifierBytes = 16; // one or two 16-byte identifiers
  bool Metafile = false;         // a metafile header and (usually) zlib data follow
  bool TagByte = false;          // a bitmap blip's one tag byte follows the identifiers
};

bool IsBlipRecord(uint16_t recType);
// The format of a blip record from its instance.
TBlipFormat BlipFormatOf(uint16_t instance);
// The file extension of a picture type ("jpg", "GIF", ...); empty for kPictureNone.
std::u16string ExtensionOfPictureType(uint16_t pictureType);

// What a blip record yields: the picture as a file of its format, or why there is none.
struct TBlipContent {
  uint16_t PictureType = kPictureNone;
  std::u16string Extension;
  std::vector<uint8_t> Data; // empty when the picture is unusable
  std::string Problem;       // why Data is empty
};

class TDecodeBudget;

// "a stored wmf picture": how problem lines name a picture of that extension.
std::string DescribeStoredPicture(const std::u16string& extension);

// Reads the blip record whose header is given (its stream must be open). Damaged pictures give
// content with a Problem; only a record that leaves its stream throws ReadError. The picture's
// bytes are taken from the budget, when one is given, before they are read or inflated.
TBlipContent ReadBlip(const TGenericBiff& header, TDecodeBudget* budget = nullptr);

} // namespace movelle::pptfile
