// Builds presentation files for tests: the document stream's records (document atom, slide
// persist atoms, persist directory, user edit), the "Current User" stream, and a whole file.
#pragma once

#include "pptfile/ppt_atoms.h"
#include "pptfile/presentation.h"
#include "pptfile/record_types.h"
#include "compound_file_builder.h"
#include "record_builder.h"

#include <memory>
#include <optional>
#include <vector>

namespace movelle::pptfile::test {

// The document stream under construction; add returns where a record landed.
struct DocumentStream {
  Bytes bytes;
  uint32_t add(const Bytes& record) {
    const auto offset = static_cast<uint32_t>(bytes.size());
    bytes.insert(bytes.end(), record.begin(), record.end());
    return offset;
  }
};

inline Bytes documentAtom() {
  Bytes data = u32s({5760, 4320, 4320, 5760, 1, 2, 0, 0});
  appendU16(data, 1); // first slide number
  appendU16(data, 0); // slide size type
  data.insert(data.end(), {0, 0, 0, 0});
  return atom(rt::kDocumentAtom, data);
}

inline Bytes slidePersist(uint32_t persistId, uint32_t slideId) {
  return atom(rt::kSlidePersistAtom, u32s({persistId, 0, 0, slideId, 0}));
}
inline Bytes persistDirectory(uint32_t firstId, const std::vector<uint32_t>& offsets) {
  Bytes data = u32s({static_cast<uint32_t>(offsets.size() << 20) | firstId});
  for (uint32_t offset : offsets) appendU32(data, offset);
  return atom(rt::kPersistDirectoryAtom, data);
}

inline Bytes userEdit(uint32_t previousEdit, uint32_t directory, uint32_t documentId, uint32_t seed,
                      std::optional<uint32_t> cryptSession = std::nullopt) {
  Bytes data = u32s({256});
  appendU16(data, 0);
  data.insert(data.end(), {0, 3});
  data = concat({data, u32s({previousEdit, directory, documentId, seed})});
  appendU16(data, 1);
  appendU16(data, 0);
  if (cryptSession) appendU32(data, *cryptSession);
  return atom(rt::kUserEditAtom, data);
}

inline Bytes currentUser(uint32_t editOffset, uint32_t token = TpptCurrentUserAtom::kPlainToken) {
  Bytes data = u32s({20, token, editOffset});
  appendU16(data, 4);
  appendU16(data, 0x03F4);
  data.insert(data.end(), {3, 0, 0, 0, 'a', 'n', 'n', 'a'});
  return atom(rt::kCurrentUserAtom, data);
}

inline std::unique_ptr<TPresentation> load(const Bytes& document, const Bytes& currentUserStream,
                                           TLoadOptions options = {}) {
  std::vector<TestStream> streams = {{u"PowerPoint Document", document}};
  if (!currentUserStream.empty()) streams.push_back({u"Current User", currentUserStream});
  return TPresentation::CreateFromBytes(buildCompoundFile(streams).bytes, options, "built.ppt");
}

// A page of a built presentation: its slide id, its container, and the records that follow its
// persist atom in the page list (the title's text header and text atoms, say).
struct BuiltPage {
  uint32_t SlideId;
  Bytes Container;
  Bytes ListTexts = {};
};

// The two streams of a presentation whose master list and slide list hold the given pages; the
// Document gets persist id 1, the masters 2, 3, ... and the slides the ids after them.
struct BuiltStreams {
  Bytes Document;
  Bytes CurrentUser;
};

inline BuiltStreams buildStreams(const std::vector<BuiltPage>& masters, const std::vector<BuiltPage>& slides,
                                 const Bytes& extraDocumentChildren = {}) {
  Bytes masterList, slideList;
  uint32_t persistId = 2;
  for (const auto& page : masters)
    masterList = concat({masterList, slidePersist(persistId++, page.SlideId), page.ListTexts});
  for (const auto& page : slides)
    slideList = concat({slideList, slidePersist(persistId++, page.SlideId), page.ListTexts});
  DocumentStream stream;
  std::vector<uint32_t> offsets{stream.add(container(
      rt::kDocument, {documentAtom(), extraDocumentChildren, record(0xF, 1, rt::kSlideListWithText, masterList),
                      record(0xF, 0, rt::kSlideListWithText, slideList), atom(rt::kEndDocumentAtom, {})}))};
  for (const auto& page : masters) offsets.push_back(stream.add(page.Container));
  for (const auto& page : slides) offsets.push_back(stream.add(page.Container));
  const uint32_t directory = stream.add(persistDirectory(1, offsets));
  const uint32_t edit = stream.add(userEdit(0, directory, 1, persistId));
  return {stream.bytes, currentUser(edit)};
}

inline std::unique_ptr<TPresentation> buildPresentation(const std::vector<BuiltPage>& masters,
                                                        const std::vector<BuiltPage>& slides,
                                                        const Bytes& extraDocumentChildren = {},
                                                        TLoadOptions options = {}) {
  const BuiltStreams streams = buildStreams(masters, slides, extraDocumentChildren);
  return load(streams.Document, streams.CurrentUser, options);
}

// The same presentation as the bytes of a .ppt file, for tests that hand a file to a program;
// `moreStreams` go into the file beside the two streams of the presentation.
inline Bytes buildPresentationFile(const std::vector<BuiltPage>& masters, const std::vector<BuiltPage>& slides,
                                   const Bytes& extraDocumentChildren = {},
                                   const std::vector<TestStream>& moreStreams = {}) {
  const BuiltStreams streams = buildStreams(masters, slides, extraDocumentChildren);
  std::vector<TestStream> all = {{u"PowerPoint Document", streams.Document}, {u"Current User", streams.CurrentUser}};
  all.insert(all.end(), moreStreams.begin(), moreStreams.end());
  return buildCompoundFile(all).bytes;
}

} // namespace movelle::pptfile::test
