/*
 * Adapts the conversion engine to the run's PresentationConverter interface. convert routes the
 * engine's progress and messages to the run, applies the setup's options, converts, and turns a
 * refusal or a failure into std::runtime_error; cancel forwards to the engine.
 */
#include "package/engine_presentation_converter.h"

#include "engine/engine_log.h"
#include "text/utf.h"

#include <stdexcept>

namespace movelle::package {

EnginePresentationConverter::EnginePresentationConverter(EngineConversionSetup setup) : setup_(std::move(setup)) {}

bool EnginePresentationConverter::convert(const std::filesystem::path& presentation,
                                          const std::filesystem::path& dataFolder, const ConversionProgress& progress) {
  // The engine's bars are the presentation's own; its captions go to the matching label.
  engine_.Progress.SetBarMax = [&progress](bool detail, int value) {
    if (progress.setBarMax) progress.setBarMax(detail, value);
  };
  engine_.Progress.SetBarPos = [&progress](bool detail, int value) {
    if (progress.setBarPos) progress.setBarPos(detail, value);
  };
  engine_.Progress.SetLblCaption = [&progress](bool detail, const std::u16string& text) {
    if (progress.setCaption) progress.setCaption(detail, text::utf16ToUtf8(text));
  };
  std::string refusal;
  // Only the last message is kept, as the reason given when the engine refuses the presentation.
  engine_.Message = [&refusal](const std::string& message) { refusal = message; };

  engine_.SetConvertOptions(setup_.appFolder, setup_.showLogo, setup_.singlePresentation, setup_.settingsFile);
  // The overrides are applied after SetConvertOptions, so they take precedence over the stored
  // options.
  if (setup_.advancedMode) engine_.Converter().Settings().AdvancedMode = *setup_.advancedMode;
  if (setup_.decodeLimits) engine_.Converter().Settings().DecodeLimits = *setup_.decodeLimits;
  if (setup_.logFolder) engine_.Converter().SetLog(engine::TEngineLog(*setup_.logFolder));

  const bool accepted = engine_.ConvertPresentation(presentation.string(), dataFolder);
  // The callbacks capture this call's progress: none may outlive it.
  engine_.Progress = {};
  engine_.Message = {};
  // A refusal throws the last message, which stays empty if the engine sent none.
  if (!accepted) throw std::runtime_error(refusal);
  if (engine_.LastResult() != 0) {
    const std::string& reason = engine_.Converter().LastError();
    // With no reason from the engine, a generic text is used, so the message is never empty.
    throw std::runtime_error(reason.empty() ? "the presentation cannot be opened" : reason);
  }
  return true;
}

std::filesystem::path EnginePresentationConverter::logFile(const std::filesystem::path& logFolder) {
  return logFolder / (std::string(engine::TEngineLog::kLogName) + ".log");
}

void EnginePresentationConverter::cancel() { engine_.Cancel(); }

} // namespace movelle::package
