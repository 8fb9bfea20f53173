/*
 * Writes the player configuration as a "swfs" XML document built with QDomDocument.
 * playerConfigurationText makes the text, and the bytes and file functions hand that same text to
 * the engine's slide-index encoding. The returned bytes and the written file therefore always
 * match.
 */
#include "package/player_configuration_xml.h"

#include "engine/slide_index.h"

#include <QDomDocument>

namespace movelle::package {

namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
const char* yesNo(bool value) { return value ? "true" : "false"; }

void addText(QDomDocument& document, QDomElement& parent, const char* name, const QString& text) {
  QDomElement element = document.createElement(name);
  // With empty text the element is still added, so Logo, Photo and the author fields are always
  // present, as empty elements when there is nothing to name.
  if (!text.isEmpty()) element.appendChild(document.createTextNode(text));
  parent.appendChild(element);
}

} // namespace

QString playerConfigurationText(const PlayerConfiguration& c) {
  QDomDocument document;
  // The declaration only names utf-16. The text itself is turned into bytes by
  // engine::SlideIndexBytes or engine::WriteSlideIndex.
  document.appendChild(document.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"utf-16\""));
  QDomElement root = document.createElement("swfs");
  document.appendChild(root);
  addText(document, root, "FileName", fromUtf8(c.presentationPath));
  addText(document, root, "RunMode", "single");
  addText(document, root, "Model", fromUtf8(c.model));
  addText(document, root, "Loop", yesNo(c.loop));
  addText(document, root, "ByMouse", yesNo(c.byMouse));
  // The 'g' format with 10 digits writes 9.0 as "9" and 13.5 as "13.5", without trailing zeros.
  addText(document, root, "FrameRate", QString::number(c.frameRate, 'g', 10));
  // Unlike Logo, BGSound is left out entirely when there is no music.
  if (c.backgroundMusic) addText(document, root, "BGSound", "sound.mp3");
  addText(document, root, "Logo", c.logo ? "logo.jpg" : "");
  QDomElement author = document.createElement("Author");
  addText(document, author, "Name", fromUtf8(c.authorName));
  addText(document, author, "Email", fromUtf8(c.authorMail));
  addText(document, author, "Des", fromUtf8(c.authorDescription));
  addText(document, author, "Photo", c.photo ? "photo.jpg" : "");
  root.appendChild(author);
  // The argument 1 indents each level by one blank.
  return document.toString(1);
}

QByteArray playerConfigurationBytes(const PlayerConfiguration& configuration) {
  return engine::SlideIndexBytes(playerConfigurationText(configuration));
}

void writePlayerConfiguration(const std::filesystem::path& file, const PlayerConfiguration& configuration) {
  engine::WriteSlideIndex(file, playerConfigurationText(configuration));
}

} // namespace movelle::package
