// The conversion engine behind an output run: each presentation goes through the run's own engine
// object (options, progress callbacks, ConvertPresentation, Cancel).
#pragma once

#include "engine/facade.h"
#include "package/output_assembly.h"
#include "pptfile/decode_budget.h"

#include <filesystem>
#include <optional>
#include <string>

namespace movelle::package {

struct EngineConversionSetup {
  std::filesystem::path appFolder;
  bool showLogo = true;
  bool singlePresentation = false;
  std::optional<std::string> settingsFile;  // the options store to read; the user's when empty
  std::optional<bool> advancedMode;         // overrides the stored conversion mode when set
  std::optional<pptfile::TDecodeLimits> decodeLimits; // overrides the stored decoding budget when set
  std::optional<std::filesystem::path> logFolder; // where the engine writes its log, when set
};

class EnginePresentationConverter : public PresentationConverter {
public:
  explicit EnginePresentationConverter(EngineConversionSetup setup);

  // Throws std::runtime_error with the engine's reason when the presentation cannot be opened or
  // the engine refuses it, so that the run lists the reason beside the file.
  bool convert(const std::filesystem::path& presentation, const std::filesystem::path& dataFolder,
               const ConversionProgress& progress) override;
  void cancel() override;

  // The engine's cancel flag: lock-free, so a signal handler may set it.
  std::atomic<bool>& cancelFlag() { return engine_.Converter().CancelFlag(); }

  // The engine's log file in `logFolder`.
  static std::filesystem::path logFile(const std::filesystem::path& logFolder);

private:
  EngineConversionSetup setup_;
  engine::TConversionEngine engine_;
};

} // namespace movelle::package
