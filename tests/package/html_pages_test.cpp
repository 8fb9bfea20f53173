// The pages of the web, LMS and e-mail outputs, byte for byte, and how titles and file names are
// escaped in them.
#include "package/html_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace movelle::package;

// The expected pages are written with '\n'; the files separate lines with CR LF.
std::string crlf(std::string text) {
  // Inserts '\r' before each '\n' and leaves everything else alone, e.g. "a\nb" becomes "a\r\nb".
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The fixed top of the project index, which the index tests put in front of each expected row.
const char* const kIndexHead = R"page(<html>

<head>
<meta http-equiv="Content-Type" content="text/html">
<title>Korvane Movelle Studio</title>
</head>

<script language="javascript">
<!--
  function openplayer(s)
  {
    var w=window.open(s, "player", "width=970, height=610, top=49, left=27");
    w.focus();
  }
//-->
</script>

<body>

<p align="center"><font size="6" color="#000080"><strong>Korvane Movelle Studio</strong></font></p>
<br>
<table align="center" cellspacing="1" cellpadding="0" width="645" bordercolor="#000080" border="1" style="border-collapse: collapse">
  <tr height="25" bgColor="#FAFAFA">
    <td width="60">&nbsp;No. </td>
    <td width="585">&nbsp;Click the link to view your converted Flash file of below PowerPoints.</td>
  </tr>
)page";

TEST(ProjectIndexPage, ThreePresentationsOneMissingEndsWithTotalTwoAndADesRow) {
  ProjectIndexPage page;
  // Rows are given zero-based positions and shown one-based: positions 0 and 2 appear as rows 1
  // and 3 below.
  page.addRow(0, "Intro", "Intro.ppt");
  page.addRow(2, "Unit 2", "Unit 2.pps");
  // Two of three presentations converted, so the Total row says 2 and the Des row reports 3 − 2 =
  // 1 missing file.
  page.finish(2, 3, "13/12/2026 10:05");
  // The folder name "Unit 2" is percent-encoded in the link as Unit%202, while the shown file name
  // keeps its space.
  const std::string expected = crlf(std::string(kIndexHead) + R"page(  <tr height="25" onMouseOver="this.bgColor='#FAFAFA'" onMouseOut="this.bgColor='#FFFFFF'">
    <td width="60">&nbsp;1 </td>
    <td width="585">&nbsp;
      <a href="#" onclick='javascript: openplayer("Intro/player.html"); return(false)'>Intro.ppt</a>
    </td>
  </tr>
  <tr height="25" onMouseOver="this.bgColor='#FAFAFA'" onMouseOut="this.bgColor='#FFFFFF'">
    <td width="60">&nbsp;3 </td>
    <td width="585">&nbsp;
      <a href="#" onclick='javascript: openplayer("Unit%202/player.html"); return(false)'>Unit 2.pps</a>
    </td>
  </tr>
  <tr height="25">
    <td colspan="2">&nbsp; </td>
  </tr>
  <tr height="25" bgColor="#FAFAFA">
    <td width="60">&nbsp;Total: </td>
    <td width="585">&nbsp;2 </td>
  </tr>
  <tr height="25" bgColor="#FAFAFA">
    <td width="60">&nbsp;Date: </td>
    <td width="585">&nbsp;13/12/2026 10:05 </td>
  </tr>
  <tr height="25" bgColor="#ECECEC">
    <td width="60">&nbsp;Des: </td>
    <td width="585">&nbsp;1 PowerPoint files does not exists! </td>
  </tr>
</table>

</body>

</html>)page");
  // The joined index ends at "</html>" with no line break after it.
  EXPECT_EQ(joinPageLines(page.lines()), expected);
}

TEST(ProjectIndexPage, AllConvertedHasNoDesRow) {
  ProjectIndexPage page;
  page.addRow(0, "A", "A.ppt");
  // One of one converted: there is nothing missing to report.
  page.finish(1, 1, "d");
  const std::string text = joinPageLines(page.lines());
  EXPECT_EQ(text.find("Des:"), std::string::npos);
  // The Total row must be followed directly by the Date row, with no Des row between them.
  EXPECT_NE(text.find("&nbsp;1 </td>\r\n  </tr>\r\n  <tr height=\"25\" bgColor=\"#FAFAFA\">\r\n    <td width=\"60\">&nbsp;Date: </td>"),
            std::string::npos);
}

// The player page's fixed parts are pieced together differently for each case below; each piece
// ends with a line break.
const char* const kPlayerHead = R"page(<html>

<head>
<title>Player - [Lesson 1.ppt</title>
<!-- saved from url=(0014)about:internet -->
)page";
// These lines appear only when a Ruffle folder is given, and they come between the head and the
// body.
const char* const kRuffleLines = R"page(<script type="text/javascript">
  window.RufflePlayer = window.RufflePlayer || {};
  window.RufflePlayer.config = {publicPath: "../ruffle/", autoplay: "on", unmuteOverlay: "hidden", splashScreen: false, warnOnUnsupportedContent: false, contextMenu: "rightClickOnly", letterbox: "on"};
</script>
<script type="text/javascript" src="../ruffle/ruffle.js"></script>
)page";
const char* const kPlayerBodyStart = R"page(</head>
<body leftmargin="0" topmargin="0" onload="if(opener == null){opener = null; close()}">
)page";
// Every form of the player page contains this object, pointing at shell.swf at 970 × 610.
const char* const kFlashObject = R"page(<object classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" codebase="http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,29,0" width="970" height="610" ID="sfSlide" VIEWASTEXT>
  <param name="movie" value="shell.swf">
  <param name="quality" value="high">
  <param name="wmode" value="window">
  <param name="menu" value=false>
  <embed src="shell.swf" quality="high" pluginspage="http://www.macromedia.com/go/getflashplayer" type="application/x-shockwave-flash" width="970" height="610"></embed>
</object>
)page";
const char* const kPlayerEnd = R"page(</body>

</html>
)page";

TEST(PlayerPage, WebAndMailFormsWithAndWithoutRuffle) {
  struct Case {
    bool email;
    std::string ruffleFolder;
    std::string expected;
  };
  const std::string table = "<table border=\"0\" width=\"970\" align=\"center\" cellspacing=\"0\" cellpadding=\"0\" "
                            "style=\"border-collapse: collapse\">\n  <tr>\n    <td>\n";
  const std::string tableEnd = "    </td>\n  </tr>\n</table>\n";
  // The web form has the bare object; the mail form wraps it in a 970-wide centred table; the
  // Ruffle form adds the script lines after the title.
  const Case cases[] = {
      {false, "", std::string(kPlayerHead) + kPlayerBodyStart + kFlashObject + kPlayerEnd},
      {true, "", std::string(kPlayerHead) + kPlayerBodyStart + table + kFlashObject + tableEnd + kPlayerEnd},
      {false, "../ruffle/", std::string(kPlayerHead) + kRuffleLines + kPlayerBodyStart + kFlashObject + kPlayerEnd},
  };
  for (const auto& c : cases)
    EXPECT_EQ(joinPageLines(playerPageLines("Lesson 1.ppt", c.email, RuffleLocation{c.ruffleFolder, {}})), crlf(c.expected))
        << "email " << c.email << " ruffle " << c.ruffleFolder;
}

// The font movies are named by URLs relative to the page, so nothing is fetched from elsewhere;
// names are escaped as script strings.
TEST(PlayerPage, RuffleConfigurationNamesTheFontMoviesAndDefaultFamilies) {
  RuffleLocation ruffle{"ruffle/", {}};
  ruffle.fonts.sources = {"fonts/Arial.swf", "fonts/Arial-Bold.swf", "fonts/x\"</script>.swf"};
  ruffle.fonts.sans = {"Arial"};
  ruffle.fonts.serif = {"Times New Roman"};
  ruffle.fonts.typewriter = {"Courier New"};
  const auto lines = playerPageLines("Lesson 1.ppt", false, ruffle);
  const std::string expected =
      "  window.RufflePlayer.config = {publicPath: \"ruffle/\", autoplay: \"on\", unmuteOverlay: \"hidden\", "
      "splashScreen: false, warnOnUnsupportedContent: false, contextMenu: \"rightClickOnly\", letterbox: \"on\", "
      "fontSources: [\"fonts/Arial.swf\", \"fonts/Arial-Bold.swf\", \"fonts/x\\u0022\\u003C/script\\u003E.swf\"], "
      "defaultFonts: {sans: [\"Arial\"], serif: [\"Times New Roman\"], typewriter: [\"Courier New\"]}};";
  // The configuration must appear as one whole line among the page's lines; on failure, the full
  // page is printed.
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << joinPageLines(lines);
  // Without font movies the configuration has no font settings.
  const auto plain = joinPageLines(playerPageLines("Lesson 1.ppt", false, RuffleLocation{"ruffle/", {}}));
  // An empty font list leaves out both fontSources and defaultFonts.
  EXPECT_EQ(plain.find("fontSources"), std::string::npos);
}

TEST(PresentationIndexPage, PopUpForm) {
  const std::string expected = crlf(R"page(<html>

<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Slide Player Index - [Lesson 1.ppt]</title>
</head>

<script language="javascript">
  function openPlayer()
  {
    window.open("player.html", "player", "width=970, height=610, top=49, left=27");
    self.opener = null;
  }
  function closeWindow()
  {
    window.setTimeout("delayClose()", 25000);
  }
  function delayClose()
  {
    window.close()
  }
</script>

<body onload="javascript: openPlayer(); closeWindow()">
</body>

</html>)page");
  // The pop-up form (false) has no LMS scripts: it opens player.html in a 970 × 610 window and
  // closes itself after 25 seconds.
  EXPECT_EQ(joinPageLines(presentationIndexLines("Lesson 1.ppt", false)), expected);
}

TEST(PresentationIndexPage, LmsForm) {
  const std::string expected = crlf(R"page(<html>

<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Slide Player Index - [Lesson 1.ppt]</title>
<script language="JavaScript1.2" src="lms/APIConstants.js"></script>
<script language="JavaScript1.2" src="lms/Configuration.js"></script>
<script language="JavaScript1.2" src="lms/UtilityFunctions.js"></script>
<script language="JavaScript1.2" src="lms/SCORM2004Functions.js"></script>
<script language="JavaScript1.2" src="lms/SCORMFunctions.js"></script>
<script language="JavaScript1.2" src="lms/AICCFunctions.js"></script>
<script language="JavaScript1.2" src="lms/NONEFunctions.js"></script>
<script language="JavaScript1.2" src="lms/LMSAPI.js"></script>
<script language="JavaScript1.2" src="lms/API.js"></script>
<script language="JavaScript1.2">
  function LoadContent()
  {
    window.content.document.location.href = "player.html";
  }
</script>
</head>

<frameset rows="100%,0%,0%" onload="Start()" border="0" onbeforeunload="Unload()" onunload="Unload()">
  <frame name="content" src="lms/blank.html" scrolling=yes>
  <frame name="AICCComm" src="lms/AICCComm.html">
  <frame name="rusticisoftware_aicc_results" src="lms/blank.html">
</frameset>

<noframes>
  Your browser must be able to view frames for this content to display!
</noframes>

</html>)page");
  // The LMS form (true) loads the LMS scripts and opens player.html in the content frame once
  // loading is done.
  EXPECT_EQ(joinPageLines(presentationIndexLines("Lesson 1.ppt", true)), expected);
}

// Names from presentations never change what a page does: no tag, attribute or script string
// can be closed from inside a title or a file name.
TEST(PageEscaping, NamesStayTextInEveryPlace) {
  struct Case {
    std::string folder, file;
    std::string row;   // the link line of the project index
    std::string title; // the title line of the player page
  };
  // Each case pairs a hostile name with the expected output: percent-encoding inside the link's
  // URL, and HTML entities in the text. For example, é is encoded as the bytes %C3%A9 in the URL
  // but as the code point &#233; in the text.
  const Case cases[] = {
      {"a<b>&c", "a<b>&c.ppt",
       "      <a href=\"#\" onclick='javascript: openplayer(\"a%3Cb%3E%26c/player.html\"); return(false)'>a&lt;b&gt;&amp;c.ppt</a>",
       "<title>Player - [a&lt;b&gt;&amp;c.ppt</title>"},
      {"it's \"x\"", "it's \"x\".ppt",
       "      <a href=\"#\" onclick='javascript: openplayer(\"it%27s%20%22x%22/player.html\"); return(false)'>it&#39;s &quot;x&quot;.ppt</a>",
       "<title>Player - [it&#39;s &quot;x&quot;.ppt</title>"},
      {"</script><script>alert(1)</script>", "</script>.ppt",
       "      <a href=\"#\" onclick='javascript: openplayer(\"%3C%2Fscript%3E%3Cscript%3Ealert%281%29%3C%2Fscript%3E/player.html\"); return(false)'>&lt;/script&gt;.ppt</a>",
       "<title>Player - [&lt;/script&gt;.ppt</title>"},
      {"line\nbreak", "line\nbreak.ppt",
       "      <a href=\"#\" onclick='javascript: openplayer(\"line%0Abreak/player.html\"); return(false)'>line&#10;break.ppt</a>",
       "<title>Player - [line&#10;break.ppt</title>"},
      {"Caf\xC3\xA9 #1?", "Caf\xC3\xA9 #1?.ppt",
       "      <a href=\"#\" onclick='javascript: openplayer(\"Caf%C3%A9%20%231%3F/player.html\"); return(false)'>Caf&#233; #1?.ppt</a>",
       "<title>Player - [Caf&#233; #1?.ppt</title>"},
  };
  for (const auto& c : cases) {
    ProjectIndexPage page;
    page.addRow(0, c.folder, c.file);
    const auto& lines = page.lines();
    // A row ends with the link line followed by "    </td>" and "  </tr>", so the link line is
    // third from the end.
    EXPECT_EQ(lines[lines.size() - 3], c.row) << c.file;
    EXPECT_EQ(playerPageLines(c.file, false, {})[3], c.title) << c.file;
    const std::string index = presentationIndexLines(c.file, true)[4];
    EXPECT_EQ(index.find('<', 1), index.find("</title>")) << index;
  }
}

} // namespace
