// The SCORM manifest as an LMS reads it: titles of any characters come back as they were (those
// XML cannot hold as U+FFFD), file names become links, and only held schema files are located.
#include "package/scorm_manifest.h"

#include <QDomDocument>
#include <QStringList>

#include <gtest/gtest.h>

namespace movelle::package {
namespace {

// Fails the calling test with the parser's message and the whole manifest when it is not
// well-formed XML; the document returned then may be empty.
QDomDocument parsed(const std::string& manifest) {
  QDomDocument document;
  QString message;
  EXPECT_TRUE(document.setContent(QByteArray::fromStdString(manifest), &message)) << message.toStdString() << "\n"
                                                                                  << manifest;
  return document;
}

TEST(ScormManifest, TitlesComeBackAsTheyWere) {
  // Markup characters and quotes must be escaped, and a tab kept, for the parsed text to equal the
  // input.
  const std::pair<std::string, QString> cases[] = {
      {"Plain Title 1", "Plain Title 1"},
      {"a<b & c>d", "a<b & c>d"},
      {"say \"hi\" it's", "say \"hi\" it's"},
      {"Caf\xC3\xA9 \xF0\x9F\x98\x80", QString::fromUtf8("Caf\xC3\xA9 \xF0\x9F\x98\x80")},
      {"a\tb", "a\tb"},
      {"a\xE2\x80\xA8" "b", QString::fromUtf8("a\xE2\x80\xA8" "b")},
      {"x\xFFy", QString::fromUtf8("x\xEF\xBF\xBDy")},                     // a byte that is not UTF-8
      {std::string("a\x01") + "b", QString::fromUtf8("a\xEF\xBF\xBD" "b")}, // a control character
  };
  // Every title case runs against both SCORM versions.
  for (const LmsVersion version : {LmsVersion::Scorm12, LmsVersion::Scorm2004})
    for (const auto& [title, expected] : cases) {
      const QDomDocument document = parsed(scormManifest(version, "Lesson_1", title, {"index.html"}));
      const QDomNodeList titles = document.elementsByTagName("title");
      // Each manifest holds the title twice, and both copies must match.
      ASSERT_EQ(titles.size(), 2) << title;
      for (int i = 0; i < titles.size(); ++i) EXPECT_EQ(titles.at(i).toElement().text(), expected) << title;
      // The identifier passed in becomes the root element's identifier attribute.
      EXPECT_EQ(document.documentElement().attribute("identifier"), "Lesson_1");
    }
}

TEST(ScormManifest, NamesEachFileAsALinkAndLocatesOnlyHeldSchemas) {
  struct Case {
    LmsVersion version;
    std::vector<std::string> files;
    QStringList hrefs;
    // locations lists namespace and file pairs only for schema files found among files. In the
    // last case none are held, so the attribute must be absent.
    QString schemaVersion, typeAttribute, locations;
  } const cases[] = {
      {LmsVersion::Scorm12,
       {"index.html", "data/My Slide#1.swf", "imscp_rootv1p1p2.xsd"},
       {"index.html", "data/My%20Slide%231.swf", "imscp_rootv1p1p2.xsd"},
       "1.2",
       "adlcp:scormtype",
       "http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd"},
      {LmsVersion::Scorm2004,
       {"fonts/Caf\xC3\xA9.swf", "imscp_v1p1.xsd", "imsss_v1p0.xsd"},
       {"fonts/Caf%C3%A9.swf", "imscp_v1p1.xsd", "imsss_v1p0.xsd"},
       "CAM 1.3",
       "adlcp:scormType",
       "http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd"},
      {LmsVersion::Scorm2004, {"index.html"}, {"index.html"}, "CAM 1.3", "adlcp:scormType", ""},
  };
  for (const Case& c : cases) {
    const std::string manifest = scormManifest(c.version, "Deck", "Deck", c.files);
    const QDomDocument document = parsed(manifest);
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.attribute("xsi:schemaLocation"), c.locations) << manifest;
    // attribute() also returns "" for a missing attribute; this check separates an absent
    // attribute from an empty one.
    EXPECT_EQ(root.hasAttribute("xsi:schemaLocation"), !c.locations.isEmpty()) << manifest;
    // The schema version text differs per version: "1.2" for SCORM 1.2, "CAM 1.3" for 2004.
    EXPECT_EQ(root.firstChildElement("metadata").firstChildElement("schemaversion").text(), c.schemaVersion);
    const QDomElement resource = root.firstChildElement("resources").firstChildElement("resource");
    // The type attribute is "adlcp:scormtype" in 1.2 but "adlcp:scormType" in 2004, so a wrong
    // spelling for the version finds nothing.
    EXPECT_EQ(resource.attribute(c.typeAttribute), "sco") << manifest;
    QStringList hrefs;
    // Collects each file's href in document order; spaces, '#' and non-ASCII bytes must appear
    // percent-encoded.
    for (QDomElement file = resource.firstChildElement("file"); !file.isNull(); file = file.nextSiblingElement("file"))
      hrefs << file.attribute("href");
    EXPECT_EQ(hrefs, c.hrefs) << manifest;
  }
}

} // namespace
} // namespace movelle::package
