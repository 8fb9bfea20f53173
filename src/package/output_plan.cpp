/*
 * Builds the dry-run plan. It resolves the project output folder and asks planOutputFolder what
 * would be removed and kept, which throws just as a run would. It then lists the files each
 * presentation would write, and last the files at the top of the project folder.
 */
#include "package/output_plan.h"

#include "package/output_names.h"

namespace movelle::package {

namespace fs = std::filesystem;

namespace {

// Names ending in '/' are folders; the LMS output writes nothing at this level.
std::vector<std::string> projectFolderFiles(const OutputRequest& request) {
  switch (request.options.outputType) {
  case OutputType::Web:
    return {"index.html", "ruffle/"};
  case OutputType::Email:
    return {"index.html", "ruffle/", mailArchiveName(request.projectName)};
  case OutputType::Lms:
    return {};
  case OutputType::Exe:
    return {"Data.dat", "shell.exe", "Viewer.exe"};
  case OutputType::Cd:
    return {"Data.dat", "autorun.inf", "Viewer.ico", "shell.exe", "Viewer.exe"};
  }
  // Reached only for a value outside the enumerators.
  return {};
}

std::vector<std::string> presentationFiles(const std::string& name, OutputType type) {
  std::vector<std::string> files = {name + "/", name + "/swfs.xml", name + "/player.swf", name + "/shell.swf"};
  if (type == OutputType::Web || type == OutputType::Lms || type == OutputType::Email) {
    files.push_back(name + "/player.html");
    files.push_back(name + "/index.html");
    files.push_back(name + "/fonts/");
  }
  // One descriptive line stands for the data folder in place of its movies, which are not listed
  // one by one.
  files.push_back(name + "/data/ (one movie per slide)");
  if (type == OutputType::Lms) {
    files.push_back(name + "/ruffle/");
    files.push_back(name + ".zip");
  }
  return files;
}

} // namespace

OutputPlan planOutput(const OutputRequest& request) {
  OutputPlan plan;
  plan.outputFolder = projectOutputFolder(request);
  const OutputFolderPlan folder = planOutputFolder(plan.outputFolder, runInputs(request), request.folderPolicy);
  // Folders get a trailing '/' to follow OutputPlan's convention for toRemove.
  for (const MarkedEntry& entry : folder.toRemove) plan.toRemove.push_back(entry.relativePath + (entry.folder ? "/" : ""));
  plan.othersKept = folder.othersKept;

  // Names are made distinct over all presentations at once, so a presentation skipped below as not
  // a file still takes its name and can push a later one to a number.
  const PresentationFolderNames names = presentationFolderNames(request.presentations);
  for (std::size_t i = 0; i < request.presentations.size(); ++i) {
    std::error_code ec;
    // The error_code form is used, so a path that cannot be checked counts as not a file instead
    // of throwing.
    if (!fs::is_regular_file(request.presentations[i], ec))
      plan.problems.push_back(request.presentations[i] + ": not a presentation file; it would be skipped");
    else if (names.names[i].empty())
      plan.problems.push_back(request.presentations[i] + ": " + names.errors[i]);
    else
      for (std::string& file : presentationFiles(names.names[i], request.options.outputType)) plan.toWrite.push_back(std::move(file));
  }
  for (std::string& file : projectFolderFiles(request)) plan.toWrite.push_back(std::move(file));
  return plan;
}

} // namespace movelle::package
