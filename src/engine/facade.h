// The engine's plain functions for the conversion window: three progress-callback setters, the
// options, one call per presentation and Cancel. They drive one process-wide converter.
// What the window showed as message boxes goes to the message callback (when it is not set,
// ConvertPresentation raises std::runtime_error with the message instead).
#pragma once

#include "engine/converter.h"
#include "engine/progress_reporter.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace movelle::engine {

using MessageCallback = std::function<void(const std::string& message)>;

void SetBarMaxProc(BarCallback callback);
void SetBarPosProc(BarCallback callback);
void SetLblCaptionProc(CaptionCallback callback);
void SetMessageProc(MessageCallback callback);

// Reads SlideFps, Delay, CtrlByUser, ByMouse and ConvertModel from the options store (the user's,
// or the INI file `settingsFile`) and sets the converter's properties.
void SetConvertOptions(bool standalone, const std::filesystem::path& appFolder, bool showLogo, bool singlePresentation,
                       const std::optional<std::string>& settingsFile = std::nullopt);

// Converts one presentation into `outputFolder` (the presentation's data folder). False, with a
// message, when a callback is missing, the file does not exist or the folder cannot be created.
// A file that cannot be opened is logged and still returns true; ConverterResult() tells.
bool ConvertPresentation(const std::string& presentationFile, const std::filesystem::path& outputFolder);
void CancelConversion();

// The process-wide converter (created on first use, from our automation model).
TVEZ2Ade& Converter();
// What the last Convert returned (0 done or cancelled, -1 not opened).
int ConverterResult();

} // namespace movelle::engine
