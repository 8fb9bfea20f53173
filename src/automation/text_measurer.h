// Text measured in the installed fonts that stand in for a presentation's fonts (Liberation
// Sans/Serif/Mono for Arial, Times New Roman and Courier New, Carlito for Calibri, Caladea for
// Cambria, DejaVu otherwise), so that laid-out lines match the text the slide movies draw.
// Fonts are chosen through fontconfig and read with FreeType; each font is opened once and its
// advances kept, and each substitution is reported once to the logger.
#pragma once

#include "automation/automation_text_layout.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace movelle::platform {

class SystemFontReader;

class SystemTextMeasurer final : public automation::TextMeasurer {
public:
  using Logger = std::function<void(const std::string& message)>;
  // Logger receives "font "X" is replaced by "Y"" once per requested font; may be empty.
  explicit SystemTextMeasurer(Logger logger = {});
  ~SystemTextMeasurer() override;
  SystemTextMeasurer(const SystemTextMeasurer&) = delete;
  SystemTextMeasurer& operator=(const SystemTextMeasurer&) = delete;

  // Characters the font lacks are measured in a fallback font (DejaVu, then the CJK fonts);
  // a character no font has counts as half an em (a whole em when East Asian).
  float Width(const std::u16string& text, const std::u16string& fontName, float size, bool bold,
              bool italic) const override;
  // The font's ascent plus descent (its Windows metrics when it has them), at least 1.2 times
  // the size: PowerPoint's single spacing gives a line no less.
  float LineHeight(const std::u16string& fontName, float size) const override;
  // The installed family that stands in for the font (UTF-8); empty when no font could be read.
  std::string FamilyOf(const std::u16string& fontName, bool bold, bool italic) const;

private:
  struct Face;
  Face& face(const std::u16string& fontName, bool bold, bool italic) const;
  Face* fallbackFace(size_t index, bool bold, bool italic) const;
  // Advance of one character in ems.
  float advance(Face& face, char32_t code, bool bold, bool italic) const;

  Logger logger_;
  mutable std::map<std::tuple<std::u16string, bool, bool>, std::unique_ptr<Face>> faces_;
  mutable std::map<std::tuple<size_t, bool, bool>, std::unique_ptr<Face>> fallbacks_;
  mutable std::vector<std::string> reported_; // requested families whose substitution was logged
};

} // namespace movelle::platform
