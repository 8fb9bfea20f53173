#include "engine/facade.h"

#include "engine/conversion_options.h"
#include "automation/automation_application.h"
#include "platform/options_store.h"

#include <stdexcept>
#include <system_error>

namespace movelle::engine {

namespace {

struct TFacadeState {
  TProgressCallbacks progress;
  MessageCallback message;
  std::unique_ptr<TVEZ2Ade> converter;
  int lastResult = 0;
};

TFacadeState& state() {
  static TFacadeState instance;
  return instance;
}

bool refuse(const std::string& message) {
  if (!state().message) throw std::runtime_error(message);
  state().message(message);
  return false;
}

} // namespace

TVEZ2Ade& Converter() {
  auto& converter = state().converter;
  if (!converter) converter = CreateFileConverter();
  return *converter;
}

int ConverterResult() { return state().lastResult; }

void SetBarMaxProc(BarCallback callback) { state().progress.SetBarMax = std::move(callback); }
void SetBarPosProc(BarCallback callback) { state().progress.SetBarPos = std::move(callback); }
void SetLblCaptionProc(CaptionCallback callback) { state().progress.SetLblCaption = std::move(callback); }
void SetMessageProc(MessageCallback callback) { state().message = std::move(callback); }

void SetConvertOptions(bool /*standalone: always true from the window*/, const std::filesystem::path& appFolder,
                       bool showLogo, bool singlePresentation, const std::optional<std::string>& settingsFile) {
  TConversionSettings& settings = Converter().Settings();
  ReadConvertOptions(platform::TOptionsStore(settingsFile), settings);
  settings.AppFolder = appFolder;
  settings.ShowLogo = showLogo;
  settings.SinglePresentation = singlePresentation;
}

bool ConvertPresentation(const std::string& presentationFile, const std::filesystem::path& outputFolder) {
  const std::string missing = state().progress.MissingCallback();
  if (!missing.empty()) return refuse("Please set the required Callback Function: " + missing + "!");
  std::error_code error;
  if (!std::filesystem::is_regular_file(presentationFile, error))
    return refuse("Please select the target PowerPoint file!");
  TVEZ2Ade& converter = Converter();
  if (!converter.SetOutputFolder(outputFolder)) return refuse("Please specify the output path!");
  converter.SetProgress(state().progress);
  converter.CancelFlag().store(false);
  state().lastResult = converter.Convert(presentationFile);
  return true;
}

void CancelConversion() { Converter().CancelFlag().store(true); }

} // namespace movelle::engine
