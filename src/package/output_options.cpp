/*
 * Copies every option of one run from the options store into an OutputOptions value. It maps
 * stored numbers to the enums and fills defaults where OutputType is out of range or PlaySpeed is
 * missing.
 */
#include "package/output_options.h"

#include "platform/options_store.h"

namespace movelle::package {

OutputOptions readOutputOptions(const platform::TOptionsStore& store) {
  OutputOptions options;
  const int type = store.readInt("OutputType");
  // A stored value outside 0..4, such as 7, falls back to the web output instead of making an enum
  // value that has no name.
  options.outputType = type >= 0 && type <= 4 ? static_cast<OutputType>(type) : OutputType::Web;
  // A missing LmsVer reads as 1, the value the settings window shows for it.
  options.lmsVersion =
      store.contains("LmsVer") && store.readInt("LmsVer") == 0 ? LmsVersion::Scorm12 : LmsVersion::Scorm2004;
  options.slideFps = store.readInt("SlideFps");
  // A missing PlaySpeed gives index 3, which playingFrameRate turns into speed 1.
  options.playSpeed = store.contains("PlaySpeed") ? store.readInt("PlaySpeed") : 3;
  options.loopPlay = store.readBool("LoopPlay");
  options.byMouse = store.readBool("ByMouse");
  options.useFtp = store.readBool("UseFTP");
  options.runMerger = store.readBool("RunMerger");
  options.backgroundMusic = store.readString("BGSound");
  options.outputFolder = store.readString("OutputFolder");
  options.playerModel = store.readString("PlayerModel");
  options.playerName = store.readString("PlayerName");
  options.authorName = store.readString("AuthorName");
  options.authorMail = store.readString("AuthorMail");
  options.authorDescription = store.readString("AuthorDes");
  return options;
}

} // namespace movelle::package
