// What an output run would do, told before it is done: the output folder, what of an earlier
// output it would remove, what it leaves alone, and what it would write. The "dry run".
#pragma once

#include "package/output_assembly.h"

#include <filesystem>
#include <string>
#include <vector>

namespace movelle::package {

struct OutputPlan {
  std::filesystem::path outputFolder;
  std::vector<std::string> toRemove;   // earlier output, relative to the folder; folders end in '/'
  std::vector<std::string> othersKept; // entries not written by this program, which stay
  std::vector<std::string> toWrite;    // relative to the folder; folders end in '/'
  std::vector<std::string> problems;   // presentations the run would skip or refuse, and why
};

// Checks the request as a run would and lists what it would do; nothing is written. Throws
// OutputFolderRefused or UnsafeFolderNameError as the run would fail with them.
OutputPlan planOutput(const OutputRequest& request);

} // namespace movelle::package
