// The pages of the web, LMS and e-mail outputs, written as fixed line templates joined by CR LF.
// Titles and file names are escaped for the place they land in (text, attribute, script string,
// link); everything else is written exactly as the template gives it.
#pragma once

#include <string>
#include <vector>

namespace movelle::package {

// Where the page finds the Ruffle player (the Flash stand-in the pages load with a local script
// tag), relative to the page: "ruffle/" or "../ruffle/". Empty writes the page without it.
// The fonts Ruffle draws device-font text with: font movies fetched from `sources` (URLs
// relative to the page), and the families it uses for "_sans", "_serif", "_typewriter" and for
// any font it has no movie of. Empty writes no font settings.
struct RuffleFonts {
  std::vector<std::string> sources;
  std::vector<std::string> sans, serif, typewriter;
};

struct RuffleLocation {
  std::string folder;
  RuffleFonts fonts = {}; // none: the page names no font movies
};

// The project index page ("index.html" of the output folder), built in three steps over one run.
class ProjectIndexPage {
public:
  ProjectIndexPage(); // the head of the page and of its table
  // One row: the presentation at zero-based project position `index`, its folder name and its
  // file name with extension.
  void addRow(int index, const std::string& folderName, const std::string& fileName);
  // The closing rows: the number converted, the date text, and a "Des" row when fewer were
  // converted than the project holds.
  void finish(int converted, int projectCount, const std::string& dateText);
  const std::vector<std::string>& lines() const { return lines_; }

private:
  std::vector<std::string> lines_;
};

// "player.html" of a presentation folder. The e-mail form wraps the movie in a centred table.
std::vector<std::string> playerPageLines(const std::string& fileName, bool emailForm, const RuffleLocation& ruffle);

// "index.html" of a presentation folder: the LMS form (a frameset with the LMS runtime) or the
// pop-up form (opens the player page).
std::vector<std::string> presentationIndexLines(const std::string& fileName, bool lmsForm);

// The lines joined by CR LF, as the page files hold them.
std::string joinPageLines(const std::vector<std::string>& lines);

// The current date and time in the system's short format, for the index page.
std::string currentDateText();

} // namespace movelle::package
