// The options one output run reads, taken from the options store in one go so that a run sees
// one consistent set even when the settings change meanwhile.
#pragma once

#include <string>

namespace movelle::platform {
class TOptionsStore;
}

namespace movelle::package {

// The option OutputType; the numbers are stored values.
enum class OutputType : int { Web = 0, Lms = 1, Email = 2, Exe = 3, Cd = 4 };
// The option LmsVer: 0 is SCORM 1.2, anything else SCORM 2004. AICC is chosen on the command
// line only (movelle convert --lms aicc); the settings store no value for it.
enum class LmsVersion { Scorm12, Scorm2004, Aicc };

struct OutputOptions {
  OutputType outputType = OutputType::Web;
  LmsVersion lmsVersion = LmsVersion::Scorm2004;
  int slideFps = 0;   // frame rate index 0..3
  int playSpeed = 3;  // speed index 0..7
  bool loopPlay = false;
  bool byMouse = false;
  bool useFtp = false;
  bool runMerger = false;
  std::string backgroundMusic; // BGSound: a file path, or empty for none
  std::string outputFolder;    // the output root
  std::string playerModel;     // "Full", "General", "Simple" or a user model
  std::string playerName;      // file name of the chosen player template
  std::string authorName, authorMail, authorDescription;
};

// Reads the options; an OutputType outside 0..4 reads as the web output.
OutputOptions readOutputOptions(const platform::TOptionsStore& store);

} // namespace movelle::package
