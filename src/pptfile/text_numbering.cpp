/*
 * Finds the paragraph extension runs for a shape's text in the ___PPT9 binary tag, first on the
 * shape and then on its slide, and copies their numbering and picture-bullet settings onto the
 * paragraphs by index. In the slide's outline container, header atoms name a slide id and a text
 * type, and each is followed by the StyleTextProp9Atom it applies to.
 */
#include "pptfile/text_numbering.h"

#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
#include "pptfile/sv_stream.h"
#include "pptfile/text_byte_reader.h"
#include "pptfile/text_format_codec.h"
#include "pptfile/text_record_types.h"

#include <optional>

namespace movelle::pptfile {

namespace {

constexpr std::u16string_view kExtensionTag = u"___PPT9";

// A tag that is absent or is not a container counts as no extension.
std::optional<TGenericBiff> extensionBlob(const TTags& tags) {
  auto blob = tags.OpenBinaryTag(kExtensionTag);
  if (!blob || !blob->IsContainer()) return std::nullopt;
  return blob;
}

std::vector<TParagraphException9> fromShapeTags(const TShape& shape) {
  const auto blob = extensionBlob(shape.Tags);
  if (!blob) return {};
  auto children = blob->GetEnumerator();
  if (const TGenericBiff* atom = children.Find(rt::kStyleTextProp9Atom, TSearchMode::FromFirst))
    return ReadStyleTextProp9Runs(ReadRecordBytes(*atom));
  return {};
}

std::vector<TParagraphException9> fromSlideTags(const TSlide& slide, uint32_t textType) {
  const auto blob = extensionBlob(slide.Tags);
  if (!blob) return {};
  auto children = blob->GetEnumerator();
  const TGenericBiff* found = children.Find(rt::kOutlineTextProps9Container, TSearchMode::FromFirst);
  if (!found || !found->IsContainer()) return {};
  const TGenericBiff outline = *found;
  // Each header sets matched, and the next run atom reads it, so only the atom after the header
  // for this slide id and text type is used; a header that does not match clears any earlier
  // match.
  bool matched = false;
  for (auto entries = outline.GetEnumerator(); !entries.Eof(); entries.Next()) {
    const TGenericBiff entry = entries.Current();
    if (entry.RecType == rt::kOutlineTextPropsHeaderExAtom) {
      const std::vector<uint8_t> bytes = ReadRecordBytes(entry);
      TTextByteReader in(bytes, "an outline text header");
      const uint32_t slideId = in.DWord();
      const uint32_t type = in.DWord();
      matched = slideId == slide.SlideId && type == textType;
    } else if (entry.RecType == rt::kStyleTextProp9Atom && matched) {
      return ReadStyleTextProp9Runs(ReadRecordBytes(entry));
    }
  }
  return {};
}

} // namespace

std::vector<TParagraphException9> ReadStyleTextProp9Runs(std::span<const uint8_t> bytes) {
  std::vector<TParagraphException9> runs;
  TTextByteReader in(bytes, "a paragraph extension run");
  try {
    // Each run holds at least a paragraph, a character and a special-info mask of four bytes each;
    // the character and special-info parts are read only to step over them.
    while (in.HasBytes(12)) { // three masks at least
      TParagraphException9 pf = ReadParagraphException9(in);
      ReadCharacterException(in);
      ReadSpecialInfoException(in);
      runs.push_back(pf);
    }
  } catch (const ReadError&) {
    // The runs read so far stand; a damaged extension only loses numbering details.
  }
  return runs;
}

std::vector<TParagraphException9> FindParagraphExtensions(const TShape& shape, uint32_t textType) {
  auto runs = fromShapeTags(shape);
  // The slide's entry is used only when the shape gives no runs, including when its atom holds
  // none.
  if (runs.empty()) runs = fromSlideTags(shape.Slide(), textType);
  return runs;
}

void ApplyParagraphExtensions(const std::vector<TParagraphException9>& extensions, TParagraphs& paragraphs) {
  using namespace pf_mask;
  // Extra runs or extra paragraphs are ignored; paragraphs past the last run keep their formats.
  const size_t count = std::min(extensions.size(), paragraphs.size());
  for (size_t i = 0; i < count; ++i) {
    const TParagraphException9& e = extensions[i];
    TParagraph& p = paragraphs[i];
    if (e.Masks & kBulletScheme) {
      p.NumberScheme = static_cast<uint8_t>(e.NumberScheme);
      p.BulletStartNumber = static_cast<uint16_t>(e.StartNumber);
    }
    if ((e.Masks & kBulletHasScheme) && e.HasAutoNumber) p.BulletKind = TBulletKind::Numbered;
    // A negative picture reference leaves the kind as it was; a valid one overrides a Numbered
    // kind set just above.
    if ((e.Masks & kBulletBlip) && e.BulletBlipRef >= 0) {
      p.BulletKind = TBulletKind::Picture;
      p.BulletPictureIndex = static_cast<uint16_t>(e.BulletBlipRef);
    }
  }
}

} // namespace movelle::pptfile
