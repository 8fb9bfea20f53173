/*
 * Reads a blip record into the bytes of a standalone picture file. ReadBlip checks the record
 * type, maps the instance to a format and skips the identifiers and any tag byte. Metafiles then
 * go to readMetafile, which parses the 34-byte metafile header and either stores or inflates the
 * data. Other pictures are read whole, with a bitmap file header added in front of a DIB or a GIF
 * pulled out of its PNG wrapper. Sizes are charged to the optional decode budget, and a refused or
 * damaged picture ends with Problem set and Data empty.
 */
#include "pptfile/blip.h"

#include "pptfile/blip_file_headers.h"
#include "pptfile/decode_budget.h"
#include "pptfile/read_error.h"
#include "pptfile/sv_stream.h"
#include "pptfile/zlib_inflate.h"

namespace movelle::pptfile {

namespace {

// The metafile header: size, bounds (4 × 32 bits), size in EMU (2 × 32 bits), saved size,
// compression byte, filter byte.
constexpr uint32_t kMetafileHeaderBytes = 34;
// Values of the metafile header's compression byte: 0 for zlib data and 0xFE for data kept as is.
// Any other value is reported as unknown.
constexpr uint8_t kCompressionDeflate = 0x00;
constexpr uint8_t kCompressionStored = 0xFE;
// Extra capacity asked of the inflater, the size of a placeable WMF header.
constexpr size_t kPlaceableHeaderRoom = 22;

} // namespace

bool IsBlipRecord(uint16_t recType) { return recType >= kFirstBlipType && recType <= kLastBlipType; }

TBlipFormat BlipFormatOf(uint16_t instance) {
  // The instance's low bit says whether a second 16-byte identifier follows: 0x3D5 is an EMF with
  // 32 identifier bytes, and 0x3D4 is one with 16.
  const uint16_t base = instance & ~uint16_t{1};
  const uint32_t identifiers = (instance & 1) ? 32 : 16;
  switch (base) {
  case 0x3D4: return {kPictureEmf, u"emf", identifiers, true, false};
  case 0x216: return {kPictureWmf, u"wmf", identifiers, true, false};
  case 0x542: return {kPicturePict, u"pict", identifiers, true, false};
  case 0x46A: // JPEG in RGB
  case 0x6E2: // JPEG in CMYK
    return {kPictureJpeg, u"jpg", identifiers, false, true};
  case 0x6E0: return {kPicturePng, u"png", identifiers, false, true};
  case 0x7A8: return {kPictureBitmap, u"bmp", identifiers, false, true};
  // Unknown instances keep their identifier count. They are read as plain bytes with no picture
  // type, since neither Metafile nor TagByte is set.
  default: return {kPictureNone, u"", identifiers, false, false};
  }
}

std::u16string ExtensionOfPictureType(uint16_t pictureType) {
  switch (pictureType) {
  case kPictureEmf: return u"emf";
  case kPictureWmf: return u"wmf";
  case kPicturePict: return u"pict";
  case kPictureJpeg: return u"jpg";
  case kPicturePng: return u"png";
  case kPictureBitmap: return u"bmp";
  // Upper case, matching the extension ReadBlip sets for a GIF found inside a PNG.
  case kPictureGif: return u"GIF";
  default: return u"";
  }
}

std::string DescribeStoredPicture(const std::u16string& extension) {
  std::string ascii;
  // Non-ASCII units become '?'. An empty extension gives "a stored picture", and "wmf" gives "a
  // stored wmf picture".
  for (char16_t c : extension) ascii.push_back(c < 0x80 ? char(c) : '?');
  return "a stored " + (ascii.empty() ? std::string("picture") : ascii + " picture");
}

namespace {

// False, with the picture's problem set, when the budget has no room for `bytes`.
bool takeBlipBytes(TDecodeBudget* budget, uint64_t bytes, TBlipContent& content) {
  // With no budget every size is accepted. Otherwise a refusal stores the budget's message naming
  // this picture.
  if (!budget || budget->TakeBytes(bytes)) return true;
  content.Problem = budget->RefuseBytes(DescribeStoredPicture(content.Extension));
  return false;
}

void readMetafile(const TGenericBiff& header, const TBlipFormat& format, TBlipContent& content,
                  TDecodeBudget* budget) {
  TSvStream& stream = *header.Stream;
  // All header fields are read only when the record holds the full 34 bytes.
  if (!header.HasBytes(kMetafileHeaderBytes)) {
    content.Problem = "the metafile header is cut short";
    return;
  }
  const uint32_t declaredBytes = stream.ReadDWord();
  TWmfFrame frame;
  frame.Left = stream.ReadInt32();
  frame.Top = stream.ReadInt32();
  frame.Right = stream.ReadInt32();
  frame.Bottom = stream.ReadInt32();
  frame.WidthEmu = stream.ReadInt32();
  frame.HeightEmu = stream.ReadInt32();
  // The 4 bytes skipped here are the saved size, and the single byte skipped after the compression
  // byte is the filter byte.
  stream.Skip(4);
  const uint8_t compression = stream.ReadByte();
  stream.Skip(1);
  // Whatever remains of the record after the header is the picture data, stored or compressed.
  const uint64_t storedBytes = header.EndOffset() - stream.Position();
  std::vector<uint8_t> picture;
  if (compression == kCompressionStored) {
    // Stored data is charged to the budget before it is read.
    if (!takeBlipBytes(budget, storedBytes, content)) return;
    picture = stream.ReadBytes(storedBytes);
  } else if (compression == kCompressionDeflate) {
    const std::vector<uint8_t> stored = stream.ReadBytes(storedBytes);
    // Inflated no further than the budget allows, and only what came out is taken from it.
    const bool budgetBound = budget && budget->BytesLeft() < kMaxInflatedBytes;
    try {
      // Room for the placeable header a WMF may get in front, so that adding it copies nothing.
      picture = InflateZlib(stored, budgetBound ? budget->BytesLeft() : kMaxInflatedBytes,
                            size_t{declaredBytes} + kPlaceableHeaderRoom);
    } catch (const InflateLimitError& error) {
      // When the budget set the limit, running into it is reported as a budget refusal. Otherwise
      // the data outgrew kMaxInflatedBytes.
      content.Problem = budgetBound ? budget->RefuseBytes(DescribeStoredPicture(content.Extension))
                                    : std::string("the compressed metafile cannot be inflated: ") + error.what();
      return;
    } catch (const ReadError& error) {
      content.Problem = std::string("the compressed metafile cannot be inflated: ") + error.what();
      return;
    }
  } else {
    content.Problem = "the metafile's compression " + std::to_string(compression) + " is unknown";
    return;
  }
  // Inflated output is charged afterwards at its real size; stored data was charged before it was
  // read.
  if (compression == kCompressionDeflate && !takeBlipBytes(budget, picture.size(), content)) return;
  if (picture.empty()) {
    content.Problem = "the metafile is empty";
    return;
  }
  // A WMF without a placeable header gets one built from the metafile header's frame, making a
  // standalone .wmf file.
  if (format.PictureType == kPictureWmf && !HasPlaceableHeader(picture)) {
    const std::vector<uint8_t> placeable = PlaceableWmfHeader(frame);
    picture.insert(picture.begin(), placeable.begin(), placeable.end());
  }
  content.Data = std::move(picture);
}

} // namespace

TBlipContent ReadBlip(const TGenericBiff& header, TDecodeBudget* budget) {
  TBlipContent content;
  // A closed stream is the one case here that throws. Every other defect returns content with a
  // Problem.
  if (!header.Stream) throw ReadError("the picture's stream is closed");
  if (!IsBlipRecord(header.RecType)) {
    content.Problem = "record " + std::to_string(header.RecType) + " is not a picture";
    return content;
  }
  const TBlipFormat format = BlipFormatOf(header.Instance);
  content.PictureType = format.PictureType;
  content.Extension = format.Extension;
  header.SeekToData();
  // A JPEG blip with one identifier skips 16 + 1 = 17 bytes, and a two-identifier EMF skips 32.
  const uint32_t skip = format.IdentifierBytes + (format.TagByte ? 1 : 0);
  if (!header.HasBytes(skip)) {
    content.Problem = "the picture record is cut short";
    return content;
  }
  header.Stream->Skip(skip);
  if (format.Metafile) {
    readMetafile(header, format, content, budget);
    return content;
  }
  // Non-metafile pictures take the rest of the record as is.
  const uint64_t size = header.EndOffset() - header.Stream->Position();
  if (!takeBlipBytes(budget, size, content)) return content;
  std::vector<uint8_t> bytes = header.Stream->ReadBytes(size);
  if (bytes.empty()) {
    content.Problem = "the picture is empty";
    return content;
  }
  // A stored DIB gets a 14-byte bitmap file header in front, and its own bytes follow unchanged.
  if (format.PictureType == kPictureBitmap) {
    auto fileHeader = BitmapFileHeader(bytes);
    if (!fileHeader) {
      content.Problem = "the bitmap's header is damaged";
      return content;
    }
    content.Data = std::move(*fileHeader);
    content.Data.insert(content.Data.end(), bytes.begin(), bytes.end());
  } else if (format.PictureType == kPicturePng) {
    // A PNG that wraps a GIF is returned as the GIF, with the type and extension changed to match.
    if (auto gif = GifInsidePng(bytes)) {
      content.PictureType = kPictureGif;
      content.Extension = u"GIF";
      content.Data = std::move(*gif);
    } else {
      content.Data = std::move(bytes);
    }
  } else {
    content.Data = std::move(bytes);
  }
  return content;
}

} // namespace movelle::pptfile
