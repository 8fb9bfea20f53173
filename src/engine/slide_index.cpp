/*
 * Keeps the player's slide index file up to date by reading it as an XML document, adding elements
 * under its root and saving it again. loadIndex either parses an existing file, after a size limit
 * and the shared XML input check, or builds a new document with a UTF-16 declaration and an empty
 * swfs root. Every failure becomes a std::runtime_error whose message starts with "slide index"
 * and the path. AppendSlideSize and AppendSlideEntry each run a full load, append and write cycle,
 * so calls made one after another see each other's elements.
 */
#include "engine/slide_index.h"

#include "platform/xml_input_limits.h"

#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringEncoder>

#include <algorithm>
#include <stdexcept>

namespace movelle::engine {
namespace {

// The index file is player configuration written by the packaging; refuse anything absurd.
constexpr qint64 kMaxIndexBytes = 64 << 20;

std::runtime_error indexError(const std::filesystem::path& file, const std::string& reason) {
  return std::runtime_error("slide index " + file.string() + ": " + reason);
}

QDomDocument loadIndex(const std::filesystem::path& file) {
  QDomDocument document;
  QFile input(QString::fromStdString(file.string()));
  if (!input.exists()) {
    // The declaration names utf-16 to match the bytes SlideIndexBytes writes; a missing file is
    // not an error, the first append creates it.
    document.appendChild(document.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"utf-16\""));
    document.appendChild(document.createElement("swfs"));
    return document;
  }
  if (!input.open(QIODevice::ReadOnly)) throw indexError(file, "cannot be read");
  // The size is checked before readAll, so an oversized file is never read into memory.
  if (input.size() > kMaxIndexBytes) throw indexError(file, "is too large");
  const QByteArray bytes = input.readAll();
  // The reason returned by the shared XML input check becomes the error text, before any parsing.
  if (const auto problem = platform::xmlInputProblem(bytes)) throw indexError(file, *problem);
  QString message;
  if (!document.setContent(bytes, &message)) throw indexError(file, "is not well-formed XML: " + message.toStdString());
  // Every append goes under the root element, so a document without one is refused here rather
  // than written back.
  if (document.documentElement().isNull()) throw indexError(file, "has no root element");
  return document;
}

void appendText(QDomDocument& document, QDomElement& parent, const QString& name, const QString& text) {
  QDomElement element = document.createElement(name);
  // Empty text gives an empty element with no text node, which is how BackColor is always written.
  if (!text.isEmpty()) element.appendChild(document.createTextNode(text));
  parent.appendChild(element);
}

QString qt(const std::u16string& text) { return QString::fromStdU16String(text); }

} // namespace

QByteArray SlideIndexBytes(const QString& text) {
  // The WriteBom flag puts the byte order mark before the first code unit; no other conversion is
  // applied.
  QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
  return encoder.encode(text);
}

void WriteSlideIndex(const std::filesystem::path& file, const QString& text) {
  const QByteArray bytes = SlideIndexBytes(text);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the previous index in place.
  QSaveFile output(QString::fromStdString(file.string()));
  // A short write counts as a failure as well as a failed open or commit.
  if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit())
    throw indexError(file, "cannot be written: " + output.errorString().toStdString());
}

void AppendSlideSize(const std::filesystem::path& file, int width, int height) {
  QDomDocument document = loadIndex(file);
  QDomElement root = document.documentElement();
  appendText(document, root, "SwfWidth", QString::number(width));
  appendText(document, root, "SwfHeight", QString::number(height));
  // toString(1) indents nested elements by one space.
  WriteSlideIndex(file, document.toString(1));
}

void AppendSlideEntry(const std::filesystem::path& file, const TSlideIndexEntry& entry) {
  QDomDocument document = loadIndex(file);
  QDomElement root = document.documentElement();
  // Only the first Slides element receives entries; a missing one is added at the end of the root.
  QDomElement slides = root.firstChildElement("Slides");
  if (slides.isNull()) {
    slides = document.createElement("Slides");
    root.appendChild(slides);
  }
  QDomElement slide = document.createElement("Slide");
  slide.setAttribute("id", entry.Id);
  std::u16string title = entry.Title;
  std::erase(title, u'\v');
  // The file name follows the id: Id 3 gives "Slide3.swf".
  appendText(document, slide, "FileName", "Slide" + QString::number(entry.Id) + ".swf");
  appendText(document, slide, "Master", qt(entry.Master));
  appendText(document, slide, "Title", qt(title));
  appendText(document, slide, "Notes", qt(entry.Notes));
  appendText(document, slide, "WaitUser", entry.WaitUser ? "true" : "false");
  appendText(document, slide, "BackColor", {});
  slides.appendChild(slide);
  WriteSlideIndex(file, document.toString(1));
}

} // namespace movelle::engine
