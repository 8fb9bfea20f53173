/*
 * Builds the file lists and the manifest of a SCORM package. presentationContentFiles lists what a
 * presentation folder holds, and runtimeFiles gives the fixed list of a version's runtime archive.
 * scormManifest writes one organization with one item, pointing at one resource, index.html, whose
 * file entries are the names passed in. Schema locations are given only for schema files among
 * those names.
 */
#include "package/scorm_manifest.h"

#include "package/output_names.h"
#include "package/text_escaping.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>

namespace movelle::package {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& path) {
  std::error_code ec;
  // symlink_status keeps a link to a file from counting as a file.
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

// Regular files under `folder` (recursively, links left out), relative with '/', sorted.
std::vector<std::string> filesUnder(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  // The loop stops at the first error and keeps what it found so far; a missing folder gives an
  // empty list.
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (fs::is_regular_file(it->symlink_status(ec))) files.push_back(it->path().lexically_relative(folder).generic_string());
  // Sorting makes the order independent of the order in which the file system lists entries.
  std::sort(files.begin(), files.end());
  return files;
}

// A file name as a link: each segment percent-encoded.
QString hrefOf(const std::string& relative) {
  std::string href;
  size_t start = 0;
  while (true) {
    // Each segment up to the next slash is encoded on its own, so slashes stay separators:
    // "data/a.swf" becomes encoded "data", then "/", then encoded "a.swf". When no slash is left,
    // slash is npos and substr takes the rest of the string as the last segment.
    const size_t slash = relative.find('/', start);
    href += percentEncodeSegment(relative.substr(start, slash - start));
    if (slash == std::string::npos) break;
    href += '/';
    start = slash + 1;
  }
  return QString::fromStdString(href);
}

// Text from a file or presentation name for the manifest: characters XML 1.0 cannot hold
// (control characters, bytes that are not UTF-8) become U+FFFD.
QString xmlText(const std::string& utf8) {
  // fromUtf8 turns bytes that are not UTF-8 into U+FFFD.
  QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  for (QChar& c : text) {
    const char16_t u = c.unicode();
    // Tab, line feed and carriage return are the only control characters XML 1.0 allows, so they
    // are kept.
    if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF) c = QChar(0xFFFD);
  }
  return text;
}

// The LMS communication files shared by both versions' lists.
const std::vector<std::string> kRuntimeScripts = {
    "lms/AICCComm.html",    "lms/AICCFunctions.js", "lms/API.js",          "lms/APIConstants.js",
    "lms/blank.html",       "lms/browsersniff.js",  "lms/Configuration.js", "lms/goodbye.html",
    "lms/LMSAPI.js",        "lms/NONEFunctions.js", "lms/SCORM2004Functions.js", "lms/SCORMFunctions.js",
    "lms/UtilityFunctions.js"};

std::vector<std::string> scorm12Files() {
  std::vector<std::string> files = {"adlcp_rootv1p2.xsd", "imscp_rootv1p1p2.xsd", "imsmanifest.xml",
                                    "imsmd_rootv1p2p1.xsd", "ims_xml.xsd", "index.html"};
  files.insert(files.end(), kRuntimeScripts.begin(), kRuntimeScripts.end());
  return files;
}

std::vector<std::string> scorm2004Files() {
  std::vector<std::string> files = {
      "adlcp_rootv1p2.xsd", "adlcp_v1p3.xsd", "adlnav_v1p3.xsd", "adlseq_v1p3.xsd", "datatypes.dtd",
      "imscp_rootv1p1p2.xsd", "imscp_v1p1.xsd", "imsmanifest.xml", "imsmd_rootv1p2p1.xsd", "imsss_v1p0.xsd",
      "imsss_v1p0auxresource.xsd", "imsss_v1p0control.xsd", "imsss_v1p0delivery.xsd", "imsss_v1p0limit.xsd",
      "imsss_v1p0objective.xsd", "imsss_v1p0random.xsd", "imsss_v1p0rollup.xsd", "imsss_v1p0seqrule.xsd",
      "imsss_v1p0util.xsd", "ims_xml.xsd", "index.html", "lom.xsd", "lomCustom.xsd", "lomLoose.xsd", "lomStrict.xsd",
      "xml.xsd", "XMLSchema.dtd", "common/anyElement.xsd", "common/dataTypes.xsd", "common/elementNames.xsd",
      "common/elementTypes.xsd", "common/rootElement.xsd", "common/vocabTypes.xsd", "common/vocabValues.xsd",
      "extend/custom.xsd", "extend/strict.xsd"};
  files.insert(files.end(), kRuntimeScripts.begin(), kRuntimeScripts.end());
  // These five come after the runtime scripts, keeping the archive's manifest order.
  for (const char* more : {"unique/loose.xsd", "unique/strict.xsd", "vocab/custom.xsd", "vocab/loose.xsd",
                           "vocab/strict.xsd"})
    files.emplace_back(more);
  return files;
}

// Namespace and schema file of each schema location the manifest may give.
using SchemaLocations = std::vector<std::pair<const char*, const char*>>;
const SchemaLocations kScorm12Schemas = {{"http://www.imsproject.org/xsd/imscp_rootv1p1p2", "imscp_rootv1p1p2.xsd"},
                                         {"http://www.imsglobal.org/xsd/imsmd_rootv1p2p1", "imsmd_rootv1p2p1.xsd"},
                                         {"http://www.adlnet.org/xsd/adlcp_rootv1p2", "adlcp_rootv1p2.xsd"}};
const SchemaLocations kScorm2004Schemas = {{"http://www.imsglobal.org/xsd/imscp_v1p1", "imscp_v1p1.xsd"},
                                           {"http://www.adlnet.org/xsd/adlcp_v1p3", "adlcp_v1p3.xsd"},
                                           {"http://www.adlnet.org/xsd/adlseq_v1p3", "adlseq_v1p3.xsd"},
                                           {"http://www.adlnet.org/xsd/adlnav_v1p3", "adlnav_v1p3.xsd"},
                                           {"http://www.imsglobal.org/xsd/imsss", "imsss_v1p0.xsd"},
                                           {"http://ltsc.ieee.org/xsd/LOM", "lom.xsd"}};

} // namespace

std::vector<std::string> presentationContentFiles(const fs::path& folder) {
  std::vector<std::string> files;
  // These top-level names come in a fixed order, each one only when it is a regular file and not a
  // link.
  for (const char* optional : {"shell.swf", "player.swf", "player.html", "swfs.xml", "attach.xml", "logo.jpg", "photo.jpg"})
    if (isFile(folder / optional)) files.emplace_back(optional);
  // The data folder is listed once and scanned twice: its top-level ".swf" files go here, and
  // everything else comes later.
  const std::vector<std::string> data = filesUnder(folder / "data");
  for (const auto& name : data)
    if (name.find('/') == std::string::npos && lowerCaseExtension(name) == ".swf") files.push_back("data/" + name);
  for (const char* optional : {"Model.xml", "sound.mp3", "flvPlayer.swf"})
    if (isFile(folder / optional)) files.emplace_back(optional);
  for (const auto& name : data)
    if (name.find('/') != std::string::npos || lowerCaseExtension(name) != ".swf") files.push_back("data/" + name);
  for (const char* shared : {"ruffle", "fonts"})
    for (const auto& name : filesUnder(folder / shared)) files.push_back(std::string(shared) + "/" + name);
  return files;
}

const std::vector<std::string>& runtimeFiles(LmsVersion version) {
  // Function-local statics are built once, on the first call, and returned by reference from then
  // on.
  static const std::vector<std::string> scorm12 = scorm12Files();
  static const std::vector<std::string> scorm2004 = scorm2004Files();
  // Any version other than Scorm12 gets the SCORM 2004 list.
  return version == LmsVersion::Scorm12 ? scorm12 : scorm2004;
}

std::string scormManifest(LmsVersion version, const std::string& identifier, const std::string& title,
                          const std::vector<std::string>& files) {
  // Both texts pass through xmlText, so control characters become U+FFFD instead of breaking the
  // document.
  const QString id = xmlText(identifier);
  const QString shownTitle = xmlText(title);
  const bool v12 = version == LmsVersion::Scorm12;
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  // The namespaces are declared with the prefixes the SCORM documents use, after the identifier.
  xml.writeStartElement("manifest");
  xml.writeAttribute("identifier", id);
  xml.writeAttribute("version", "1.0");
  // SCORM 1.2 declares two namespaces; 2004 declares six, for the content package, the ADL,
  // sequencing and navigation schemas, and LOM.
  if (v12) {
    xml.writeAttribute("xmlns", "http://www.imsproject.org/xsd/imscp_rootv1p1p2");
    xml.writeAttribute("xmlns:adlcp", "http://www.adlnet.org/xsd/adlcp_rootv1p2");
  } else {
    xml.writeAttribute("xmlns", "http://www.imsglobal.org/xsd/imscp_v1p1");
    xml.writeAttribute("xmlns:adlcp", "http://www.adlnet.org/xsd/adlcp_v1p3");
    xml.writeAttribute("xmlns:adlseq", "http://www.adlnet.org/xsd/adlseq_v1p3");
    xml.writeAttribute("xmlns:adlnav", "http://www.adlnet.org/xsd/adlnav_v1p3");
    xml.writeAttribute("xmlns:imsss", "http://www.imsglobal.org/xsd/imsss");
    xml.writeAttribute("xmlns:lom", "http://ltsc.ieee.org/xsd/LOM");
  }
  xml.writeAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  // A schema location is given only for a schema file the package holds: an LMS that validates
  // follows the locations, and one naming a missing file fails there.
  QStringList locations;
  // A location is a namespace followed by its schema file. Example: for SCORM 2004 with only
  // "imscp_v1p1.xsd" and "lom.xsd" among the files, those two pairs are joined with spaces. With
  // none, the attribute is left out. Matching is on the whole name, so a file in a subfolder does
  // not match.
  for (const auto& [ns, file] : v12 ? kScorm12Schemas : kScorm2004Schemas)
    if (std::find(files.begin(), files.end(), file) != files.end()) locations << ns << file;
  if (!locations.isEmpty()) xml.writeAttribute("xsi:schemaLocation", locations.join(' '));

  xml.writeStartElement("metadata");
  xml.writeTextElement("schema", "ADL SCORM");
  xml.writeTextElement("schemaversion", v12 ? "1.2" : "CAM 1.3");
  xml.writeEndElement();

  xml.writeStartElement("organizations");
  // The organization's identifier is derived from the manifest's: "X" gives "X_ORG", and default
  // names that organization.
  xml.writeAttribute("default", id + "_ORG");
  xml.writeStartElement("organization");
  xml.writeAttribute("identifier", id + "_ORG");
  xml.writeTextElement("title", shownTitle);
  xml.writeStartElement("item");
  xml.writeAttribute("identifier", id + "_SCO");
  // Refers to the resource written below under the same fixed identifier; the two strings must
  // match.
  xml.writeAttribute("identifierref", "Tessaly_RES");
  xml.writeAttribute("isvisible", "true");
  xml.writeTextElement("title", shownTitle);
  xml.writeEndElement(); // item
  // Only SCORM 2004 gets a sequencing block, whose control mode sets choice and flow to true.
  if (!v12) {
    xml.writeStartElement("imsss:sequencing");
    xml.writeEmptyElement("imsss:controlMode");
    xml.writeAttribute("choice", "true");
    xml.writeAttribute("flow", "true");
    xml.writeEndElement();
  }
  xml.writeEndElement(); // organization
  xml.writeEndElement(); // organizations

  xml.writeStartElement("resources");
  xml.writeStartElement("resource");
  xml.writeAttribute("identifier", "Tessaly_RES");
  xml.writeAttribute("type", "webcontent");
  xml.writeAttribute("href", "index.html");
  // The attribute's case differs between the two versions: scormtype in 1.2, scormType in 2004.
  xml.writeAttribute(v12 ? "adlcp:scormtype" : "adlcp:scormType", "sco");
  for (const auto& file : files) {
    // The attribute written next goes on this empty element.
    xml.writeEmptyElement("file");
    xml.writeAttribute("href", hrefOf(file));
  }
  // writeEndDocument closes resource, resources and manifest, which are still open.
  xml.writeEndDocument();
  return bytes.toStdString();
}

} // namespace movelle::package
