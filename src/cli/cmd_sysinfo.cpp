// movelle sysinfo: writes the system report to the "SysInfo" log.
#include "cli/command.h"

#include "package/system_report_collect.h"
#include "platform/app_folders.h"
#include "platform/options_store.h"

#include <ostream>

namespace movelle::cli {
namespace {

int run(Context& context) {
  // Rejects any positional argument at all.
  if (!context.args.positionals().empty()) throw UsageError("sysinfo takes no arguments");
  const platform::TApp app;
  // An OutputFolder saved in the settings file replaces the application's default. An empty value
  // counts as unset and falls back to the default.
  const std::string outputOption = platform::TOptionsStore(context.settingsFile).readString("OutputFolder");
  const std::filesystem::path outputFolder =
      outputOption.empty() ? app.folders().outputFolder : std::filesystem::path(outputOption);
  const auto record = package::collectSystemInfo(app, outputFolder);
  const auto log = package::writeSystemReport(record, app.folders().logFolder);
  // An empty result from writeSystemReport is reported as a log folder that could not be opened.
  if (!log) throw std::runtime_error("cannot open the log folder " + app.folders().logFolder.string());
  context.out << "System report written to " << log->string() << "\n";
  return kExitOk;
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{"sysinfo", "sysinfo",
                                 "Writes the system report (machine facts) to the SysInfo log and prints where.",
                                 run});

} // namespace movelle::cli
