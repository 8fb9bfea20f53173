// Gathers the system report's facts on Linux: volumes and the host name from Qt's storage and
// system information, the rest from the system where Qt has no answer. The parsers of the system
// files are separate pure functions so that they can be tested with fixed texts.
#pragma once

#include "package/system_report.h"

#include <filesystem>
#include <string>
#include <vector>

namespace movelle::platform {
class TApp;
}

namespace movelle::package {

// PRETTY_NAME of an os-release file (quotes removed), or an empty string.
std::string prettyNameFromOsRelease(const std::string& osRelease);
// Whether /proc/cpuinfo reports a floating-point unit ("fpu" among the x86 flags, "fp" or "vfp"
// among the ARM features).
bool cpuinfoHasFpu(const std::string& cpuinfo);
// The processor type code of a machine name from uname: "i386" 386, "i486" 486, "i586", "i686"
// 586, "x86_64" 8664, "mips*" 4000, "alpha" 21064, others 0.
int processorTypeCodeOf(const std::string& machine);
// The processor architecture number reported as the OEM id: x86 0, ARM 5, x86-64 9, AArch64 12.
int oemIdOf(const std::string& machine);

// What stands in for the PowerPoint version: the automation backend of this program.
std::string automationBackendVersion();

// Collects the facts of this machine; the disk facts are those of the file system holding
// outputFolder (or its nearest existing parent). Facts that cannot be found stay empty or 0.
SystemInfoRecord collectSystemInfo(const platform::TApp& app, const std::filesystem::path& outputFolder);

} // namespace movelle::package
