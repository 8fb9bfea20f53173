/*
 * Builds the project index, the player page and the presentation index as vectors of lines, which
 * joinPageLines later joins with CR LF. The free functions build a whole page in one call.
 * ProjectIndexPage gathers lines over a conversion run: the constructor writes the head and the
 * table header, addRow is called once per presentation, and finish must come last to close the
 * table and the page. A player page can carry a script block that configures Ruffle and its font
 * movies before loading it from a local folder.
 */
#include "package/html_pages.h"

#include "package/text_escaping.h"

#include <QDateTime>
#include <QLocale>

namespace movelle::package {

namespace {

constexpr const char* kProductTitle = "Korvane Movelle Studio";
constexpr const char* kFlashCabinet =
    "http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,29,0";
constexpr const char* kFlashDownloadPage = "http://www.macromedia.com/go/getflashplayer";

void append(std::vector<std::string>& lines, std::initializer_list<std::string> more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// A JavaScript array of strings.
std::string scriptArray(const std::vector<std::string>& items) {
  std::string text = "[";
  // Every item is escaped for a double-quoted JavaScript string, and each item after the first is
  // preceded by ", ". For example, {"a", "b"} gives ["a", "b"] and an empty vector gives [].
  for (size_t i = 0; i < items.size(); ++i) text += (i ? ", \"" : "\"") + escapeJavaScriptString(items[i]) + "\"";
  return text + "]";
}

// The font settings of the configuration, each entry led by ", ".
std::string fontSettings(const RuffleFonts& fonts) {
  // Without font sources nothing is written, so default families alone never reach the
  // configuration.
  if (fonts.sources.empty()) return {};
  std::string defaults;
  for (const auto& [name, families] : {std::pair{"sans", &fonts.sans}, std::pair{"serif", &fonts.serif},
                                       std::pair{"typewriter", &fonts.typewriter}})
    if (!families->empty()) defaults += std::string(defaults.empty() ? "" : ", ") + name + ": " + scriptArray(*families);
  return ", fontSources: " + scriptArray(fonts.sources) + ", defaultFonts: {" + defaults + "}";
}

// Ruffle reads its configuration when its script runs, so the configuration comes first. Its
// files and the font movies are fetched from folders next to the page: nothing comes from the
// network.
std::vector<std::string> ruffleScriptLines(const RuffleLocation& ruffle) {
  // An empty folder means no player, so the page gets neither the configuration nor the script
  // tag.
  if (ruffle.folder.empty()) return {};
  // The folder is escaped for a JavaScript string here, in the configuration, and separately for
  // an HTML attribute in the script tag below.
  const std::string folder = escapeJavaScriptString(ruffle.folder);
  return {
      "<script type=\"text/javascript\">",
      "  window.RufflePlayer = window.RufflePlayer || {};",
      "  window.RufflePlayer.config = {publicPath: \"" + folder +
          "\", autoplay: \"on\", unmuteOverlay: \"hidden\", splashScreen: false, warnOnUnsupportedContent: false, "
          "contextMenu: \"rightClickOnly\", letterbox: \"on\"" + fontSettings(ruffle.fonts) + "};",
      "</script>",
      "<script type=\"text/javascript\" src=\"" + escapeHtml(ruffle.folder) + "ruffle.js\"></script>",
  };
}

std::vector<std::string> indexHead(const std::string& fileName, const std::string& titlePrefix) {
  return {"<html>", "", "<head>", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
          "<title>" + titlePrefix + escapeHtml(fileName) + "]</title>"};
}

} // namespace

ProjectIndexPage::ProjectIndexPage() {
  lines_ = {
      "<html>",
      "",
      "<head>",
      "<meta http-equiv=\"Content-Type\" content=\"text/html\">",
      std::string("<title>") + kProductTitle + "</title>",
      "</head>",
      "",
      "<script language=\"javascript\">",
      "<!--",
      "  function openplayer(s)",
      "  {",
      "    var w=window.open(s, \"player\", \"width=970, height=610, top=49, left=27\");",
      "    w.focus();",
      "  }",
      "//-->",
      "</script>",
      "",
      "<body>",
      "",
      std::string("<p align=\"center\"><font size=\"6\" color=\"#000080\"><strong>") + kProductTitle +
          "</strong></font></p>",
      "<br>",
      "<table align=\"center\" cellspacing=\"1\" cellpadding=\"0\" width=\"645\" bordercolor=\"#000080\" border=\"1\" "
      "style=\"border-collapse: collapse\">",
      "  <tr height=\"25\" bgColor=\"#FAFAFA\">",
      "    <td width=\"60\">&nbsp;No. </td>",
      "    <td width=\"585\">&nbsp;Click the link to view your converted Flash file of below PowerPoints.</td>",
      "  </tr>",
  };
}

void ProjectIndexPage::addRow(int index, const std::string& folderName, const std::string& fileName) {
  // The folder name travels as a link inside a script string inside a single-quoted attribute:
  // encoded for the link, then for the string, then for the attribute.
  const std::string target = escapeHtml(escapeJavaScriptString(percentEncodeSegment(folderName) + "/player.html"));
  append(lines_, {
                     "  <tr height=\"25\" onMouseOver=\"this.bgColor='#FAFAFA'\" onMouseOut=\"this.bgColor='#FFFFFF'\">",
                     "    <td width=\"60\">&nbsp;" + std::to_string(index + 1) + " </td>",
                     "    <td width=\"585\">&nbsp;",
                     "      <a href=\"#\" onclick='javascript: openplayer(\"" + target + "\"); return(false)'>" +
                         escapeHtml(fileName) + "</a>",
                     "    </td>",
                     "  </tr>",
                 });
}

// Must be called once, after the last addRow, since it closes the table, body and html elements;
// rows added later would fall after </html>.
void ProjectIndexPage::finish(int converted, int projectCount, const std::string& dateText) {
  append(lines_, {
                     "  <tr height=\"25\">",
                     "    <td colspan=\"2\">&nbsp; </td>",
                     "  </tr>",
                     "  <tr height=\"25\" bgColor=\"#FAFAFA\">",
                     "    <td width=\"60\">&nbsp;Total: </td>",
                     "    <td width=\"585\">&nbsp;" + std::to_string(converted) + " </td>",
                     "  </tr>",
                     "  <tr height=\"25\" bgColor=\"#FAFAFA\">",
                     "    <td width=\"60\">&nbsp;Date: </td>",
                     "    <td width=\"585\">&nbsp;" + escapeHtml(dateText) + " </td>",
                     "  </tr>",
                 });
  // The Des row shows the shortfall: a project of 5 with 3 converted shows 2.
  if (converted < projectCount)
    append(lines_, {
                       "  <tr height=\"25\" bgColor=\"#ECECEC\">",
                       "    <td width=\"60\">&nbsp;Des: </td>",
                       "    <td width=\"585\">&nbsp;" + std::to_string(projectCount - converted) +
                           " PowerPoint files does not exists! </td>",
                       "  </tr>",
                   });
  append(lines_, {"</table>", "", "</body>", "", "</html>"});
}

std::vector<std::string> playerPageLines(const std::string& fileName, bool emailForm, const RuffleLocation& ruffle) {
  std::vector<std::string> lines{"<html>", "", "<head>", "<title>Player - [" + escapeHtml(fileName) + "</title>",
                                 "<!-- saved from url=(0014)about:internet -->"};
  // The script lines go inside the head, before </head>, so the player is configured and loaded
  // before the body with the movie.
  const auto ruffleLines = ruffleScriptLines(ruffle);
  lines.insert(lines.end(), ruffleLines.begin(), ruffleLines.end());
  // The body's onload closes the window when the page was not opened from another window.
  append(lines, {"</head>", "<body leftmargin=\"0\" topmargin=\"0\" onload=\"if(opener == null){opener = null; close()}\">"});
  // The table opened here and the closing lines after the object depend on the same flag, so they
  // always appear as a pair.
  if (emailForm)
    append(lines, {"<table border=\"0\" width=\"970\" align=\"center\" cellspacing=\"0\" cellpadding=\"0\" "
                   "style=\"border-collapse: collapse\">",
                   "  <tr>", "    <td>"});
  // Both the object and the embed load shell.swf from the page's own folder at 970 by 610.
  append(lines, {
                    std::string("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"") +
                        kFlashCabinet + "\" width=\"970\" height=\"610\" ID=\"sfSlide\" VIEWASTEXT>",
                    "  <param name=\"movie\" value=\"shell.swf\">",
                    "  <param name=\"quality\" value=\"high\">",
                    "  <param name=\"wmode\" value=\"window\">",
                    "  <param name=\"menu\" value=false>",
                    std::string("  <embed src=\"shell.swf\" quality=\"high\" pluginspage=\"") + kFlashDownloadPage +
                        "\" type=\"application/x-shockwave-flash\" width=\"970\" height=\"610\"></embed>",
                    "</object>",
                });
  if (emailForm) append(lines, {"    </td>", "  </tr>", "</table>"});
  append(lines, {"</body>", "", "</html>", ""});
  return lines;
}

std::vector<std::string> presentationIndexLines(const std::string& fileName, bool lmsForm) {
  std::vector<std::string> lines = indexHead(fileName, "Slide Player Index - [");
  if (lmsForm) {
    // The LMS scripts are loaded from the lms/ folder in this order, each in its own script tag.
    for (const char* script : {"APIConstants.js", "Configuration.js", "UtilityFunctions.js", "SCORM2004Functions.js",
                               "SCORMFunctions.js", "AICCFunctions.js", "NONEFunctions.js", "LMSAPI.js", "API.js"})
      lines.push_back(std::string("<script language=\"JavaScript1.2\" src=\"lms/") + script + "\"></script>");
    // The content frame starts on lms/blank.html, and LoadContent, defined here, switches it to
    // player.html.
    append(lines, {
                      "<script language=\"JavaScript1.2\">",
                      "  function LoadContent()",
                      "  {",
                      "    window.content.document.location.href = \"player.html\";",
                      "  }",
                      "</script>",
                      "</head>",
                      "",
                      "<frameset rows=\"100%,0%,0%\" onload=\"Start()\" border=\"0\" onbeforeunload=\"Unload()\" "
                      "onunload=\"Unload()\">",
                      "  <frame name=\"content\" src=\"lms/blank.html\" scrolling=yes>",
                      "  <frame name=\"AICCComm\" src=\"lms/AICCComm.html\">",
                      "  <frame name=\"rusticisoftware_aicc_results\" src=\"lms/blank.html\">",
                      "</frameset>",
                      "",
                      "<noframes>",
                      "  Your browser must be able to view frames for this content to display!",
                      "</noframes>",
                      "",
                      "</html>",
                  });
    // The LMS form returns here, so it never gets the pop-up script below.
    return lines;
  }
  // The pop-up form opens player.html in a window named "player" on load and closes itself 25000
  // ms (25 seconds) later.
  append(lines, {
                    "</head>",
                    "",
                    "<script language=\"javascript\">",
                    "  function openPlayer()",
                    "  {",
                    "    window.open(\"player.html\", \"player\", \"width=970, height=610, top=49, left=27\");",
                    "    self.opener = null;",
                    "  }",
                    "  function closeWindow()",
                    "  {",
                    "    window.setTimeout(\"delayClose()\", 25000);",
                    "  }",
                    "  function delayClose()",
                    "  {",
                    "    window.close()",
                    "  }",
                    "</script>",
                    "",
                    "<body onload=\"javascript: openPlayer(); closeWindow()\">",
                    "</body>",
                    "",
                    "</html>",
                });
  return lines;
}

std::string joinPageLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The separator goes only between lines, so a page whose last entry is an empty string ends
    // with CR LF, as the player page does. For example, {"a", "b"} gives "a\r\nb".
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

std::string currentDateText() {
  // The text follows the system locale's short date and time format, so it differs from one
  // machine to another.
  return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString();
}

} // namespace movelle::package
