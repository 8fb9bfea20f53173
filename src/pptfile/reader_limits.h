// Caps on sizes and counts read from a file, applied before anything is allocated, so that a
// damaged or hostile file cannot make the reader allocate without bound or walk forever.
#pragma once

#include <cstddef>
#include <cstdint>

namespace movelle::pptfile::limits {

// Whole presentation files are read into memory; larger files are refused.
inline constexpr uint64_t kMaxFileBytes = uint64_t{2} << 30;
// Containers inside containers (drawings nest groups in groups).
inline constexpr int kMaxRecordNesting = 64;
// Edits in the user-edit chain of one document stream.
inline constexpr size_t kMaxUserEdits = 100000;
// Persist directory entries read over the whole edit chain (edits may share or overlap their
// directories, so the total is capped rather than each directory).
inline constexpr size_t kMaxPersistEntriesRead = size_t{1} << 24;
// Entries in one slide list, tag list or font collection.
inline constexpr size_t kMaxListItems = 1 << 20;
// Sections of a property-set stream and properties of one section.
inline constexpr uint32_t kMaxPropertySections = 64;
inline constexpr uint32_t kMaxPropertiesPerSection = 1 << 16;

} // namespace movelle::pptfile::limits
