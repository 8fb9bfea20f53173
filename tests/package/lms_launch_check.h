// Runs lms_launch_check.mjs, which opens an unpacked LMS package in Chromium under a SCORM or
// AICC run-time and reports what the LMS received.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace movelle::test {

// The script's JSON report, or "" when it cannot run. `options` are passed on as written
// ("--leave early", "--play-until data/Slide2.swf").
inline std::string launchLmsCheck(const std::filesystem::path& package, const std::string& api,
                                  const std::string& options = "") {
  const std::filesystem::path script =
      std::filesystem::path(MOVELLE_SOURCE_DIR) / "tests" / "package" / "lms_launch_check.mjs";
  const std::string command =
      "node '" + script.string() + "' --package '" + package.string() + "' --api " + api + " " + options;
  std::string report;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) report.append(buffer, n);
    pclose(pipe);
  }
  return report;
}

} // namespace movelle::test
