/*
 * Reads and writes project files with Qt's DOM. readProjectFile checks the file and its size, then
 * parseProjectXml checks the nesting depth before building the tree. writeProjectFile serializes
 * first, with serializeProjectXml refusing text that XML cannot carry, and then replaces the file
 * through QSaveFile.
 */
#include "package/project_file.h"

#include "platform/xml_input_limits.h"

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>

namespace movelle::package {

namespace {

QString fromPath(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

// Characters an XML 1.0 document cannot carry, or would not give back unchanged.
bool fitsInXml(const std::string& text) {
  const QString converted = QString::fromStdString(text);
  // A round trip through QString that changes the bytes means the text is not valid UTF-8, so it
  // would not read back as written.
  if (converted.toStdString() != text) return false; // not UTF-8
  // Every code unit below 0x20 is rejected, tab and line breaks included, along with the two
  // noncharacters.
  for (const QChar c : converted)
    if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) return false;
  return true;
}

// Project files nest three levels deep. The document tree is only built for shallow documents:
// building and freeing it for deeply nested ones takes time and stack that grow with the depth.
constexpr platform::XmlInputLimits kProjectXmlLimits{.maxDepth = 16};

} // namespace

InvalidProjectError::InvalidProjectError(const std::string& file, const std::string& reason)
    : std::runtime_error(std::string(kInvalidProjectMessage) + " " + file + ": " + reason) {}

ProjectDocument parseProjectXml(const QByteArray& xml, const std::string& file) {
  // The limits are checked on the raw bytes before QDomDocument builds anything.
  if (const auto problem = platform::xmlInputProblem(xml, kProjectXmlLimits)) throw InvalidProjectError(file, *problem);
  QDomDocument dom;
  QString error;
  int line = 0;
  int column = 0;
  // The parser fills in the line, the column and its own error text, and all three go into the
  // message.
  if (!dom.setContent(xml, &error, &line, &column))
    throw InvalidProjectError(file, "not XML (line " + std::to_string(line) + ", column " +
                                        std::to_string(column) + ": " + error.toStdString() + ")");
  const QDomElement root = dom.documentElement();
  if (root.tagName() != u"Pro") throw InvalidProjectError(file, "the root element is not Pro");
  ProjectDocument document;
  // An absent Name attribute gives an empty name.
  document.name = root.attribute(QStringLiteral("Name")).toStdString();
  // The entries are all child elements of Pro's first child element, whatever their tag names, in
  // document order. A Pro with no child element gives an empty list.
  for (QDomElement entry = root.firstChildElement().firstChildElement(); !entry.isNull();
       entry = entry.nextSiblingElement())
    document.files.push_back(entry.text().toStdString());
  return document;
}

QByteArray serializeProjectXml(const ProjectDocument& document) {
  // Everything is checked before the tree is built, so nothing is produced for a document that
  // would not read back.
  for (const auto& path : document.files)
    if (!fitsInXml(path))
      throw std::invalid_argument("the path '" + path + "' holds characters a project file cannot store");
  if (!fitsInXml(document.name))
    throw std::invalid_argument("the project name '" + document.name + "' holds characters a project file cannot store");
  QDomDocument dom;
  dom.appendChild(dom.createProcessingInstruction(QStringLiteral("xml"),
                                                  QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  QDomElement root = dom.createElement(QStringLiteral("Pro"));
  root.setAttribute(QStringLiteral("Name"), QString::fromStdString(document.name));
  dom.appendChild(root);
  QDomElement list = dom.createElement(QStringLiteral("PPts"));
  root.appendChild(list);
  for (std::size_t i = 0; i < document.files.size(); ++i) {
    // Tags are numbered by position: the third path goes in PPt2. parseProjectXml ignores the tag
    // names, so only the order carries meaning.
    QDomElement entry = dom.createElement(QStringLiteral("PPt") + QString::number(i));
    entry.appendChild(dom.createTextNode(QString::fromStdString(document.files[i])));
    list.appendChild(entry);
  }
  // Info comes after PPts, so PPts stays Pro's first child element, which is the one
  // parseProjectXml reads the paths from.
  root.appendChild(dom.createElement(QStringLiteral("Info")));
  return dom.toByteArray(2);
}

ProjectDocument readProjectFile(const std::filesystem::path& file) {
  // Only regular files: a pipe or device would block or never end.
  std::error_code ec;
  // Both tests take ec, so a failing status query counts as missing or not regular instead of
  // throwing.
  if (!std::filesystem::exists(file, ec)) throw InvalidProjectError(file.string(), "no such file");
  if (!std::filesystem::is_regular_file(file, ec)) throw InvalidProjectError(file.string(), "not a regular file");
  QFile input(fromPath(file));
  if (!input.open(QIODevice::ReadOnly)) throw InvalidProjectError(file.string(), input.errorString().toStdString());
  if (input.size() > kMaxProjectFileBytes)
    throw InvalidProjectError(file.string(), "the file is too large for a project (" +
                                                 std::to_string(input.size()) + " bytes)");
  // Reading at most one byte past the limit catches a file that grew after the size check, without
  // reading all of it.
  const QByteArray xml = input.read(kMaxProjectFileBytes + 1);
  if (xml.size() > kMaxProjectFileBytes) throw InvalidProjectError(file.string(), "the file is too large for a project");
  return parseProjectXml(xml, file.string());
}

void writeProjectFile(const std::filesystem::path& file, const ProjectDocument& document) {
  // Serializing first means an invalid_argument leaves the existing file untouched.
  const QByteArray xml = serializeProjectXml(document);
  QSaveFile output(fromPath(file));
  // QSaveFile writes to a temporary file and commit renames it over the target; a short write or a
  // failed commit discards it, so the old file stays.
  if (!output.open(QIODevice::WriteOnly) || output.write(xml) != xml.size() || !output.commit())
    throw std::runtime_error("cannot write the project file " + file.string() + ": " +
                             output.errorString().toStdString());
}

} // namespace movelle::package
