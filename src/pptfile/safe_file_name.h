// File names made from names read from a presentation (sound names, extensions): a name from a
// file never becomes a path unchecked. Separators, dot segments, control and reserved
// characters are replaced, the length is limited, and an unusable name falls back.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace movelle::pptfile {

inline constexpr size_t kMaxSafeStemBytes = 100;

// "stem.ext" in UTF-8, one path component that stays inside any folder it is joined to. The
// stem falls back to Fallback when nothing usable is left of it; the extension keeps letters
// and digits only (at most 8, lower case, no leading dot) and falls back to FallbackExtension.
// A stem that already ends with ".ext" is not given the extension twice.
std::string SafeFileName(std::u16string_view stem, std::u16string_view extension, std::string_view fallback,
                         std::string_view fallbackExtension);

// Name, or "stem-2.ext", "stem-3.ext" ... : the first that is not in Taken (compared ignoring
// ASCII case, as on case-insensitive file systems); it is added to Taken.
std::string UniqueFileName(const std::string& name, std::set<std::string>& taken);

} // namespace movelle::pptfile
