// movelle project: creates and edits project files (".qvp").
#include "cli/command.h"
#include "cli/input_file.h"
#include "cli/terminal_text.h"

#include "package/project.h"

#include <filesystem>
#include <ostream>

namespace movelle::cli {
namespace {

namespace fs = std::filesystem;

// Makes the path absolute against the current directory and drops "." and ".." parts by text
// alone, without resolving links, so "./a.ppt" and "a.ppt" are stored and matched as the same
// string.
std::string absolutePath(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

bool isIndex(const std::string& text) {
  // Accepts only plain decimal digits, at most nine of them: "12" passes, while "-1", "+3", "1e3"
  // and "" do not. Nine digits keep std::stoul in removePresentation far from overflow.
  return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

int newProject(Context& context, const std::string& typedName) {
  const std::string file = package::projectFileNameFor(typedName);
  // symlink_status looks at a link itself, so a dangling symlink with that name also counts as
  // existing and is left alone. The name checked comes from projectFileNameFor, while saveAs is
  // given the typed name.
  if (fs::exists(fs::symlink_status(file))) throw std::runtime_error(file + " already exists");
  package::TSwfPro project;
  project.saveAs(typedName);
  context.out << printable(project.fileName()) << "\n";
  return kExitOk;
}

int addPresentations(Context& context, const std::string& file, const std::vector<std::string>& presentations) {
  package::TSwfPro project;
  project.load(file);
  std::vector<std::string> paths;
  for (const auto& presentation : presentations) {
    // Every path is checked and made absolute before addFiles and save run, so a check that throws
    // leaves the project file on disk as it was.
    requireInputFile(presentation);
    paths.push_back(absolutePath(presentation));
  }
  project.addFiles(paths);
  project.save();
  return kExitOk;
}

int removePresentation(Context& context, const std::string& file, const std::string& which) {
  package::TSwfPro project;
  project.load(file);
  // Tries the text as typed, then in the absolute form that addPresentations stores, and only then
  // as an index. A project entry literally named "3" is therefore removed by name before "3" is
  // read as a position.
  if (!project.removeFile(which) && !project.removeFile(absolutePath(which))) {
    if (!isIndex(which)) throw std::runtime_error(which + " is not in the project " + file);
    project.removeAt(std::stoul(which));
  }
  project.save();
  return kExitOk;
}

int listPresentations(Context& context, const std::string& file) {
  package::TSwfPro project;
  project.load(file);
  for (const auto& path : project.files()) context.out << printable(path) << "\n";
  return kExitOk;
}

int run(Context& context) {
  const auto words = context.args.positionals();
  const std::string action = words.empty() ? std::string() : words[0];
  // Each action needs an exact word count, counting the action itself: "add p.qvp a.ppt b.ppt" is
  // four words, and words 2 and 3 become the presentations.
  if (action == "new" && words.size() == 2) return newProject(context, words[1]);
  if (action == "add" && words.size() >= 3)
    return addPresentations(context, words[1], std::vector<std::string>(words.begin() + 2, words.end()));
  if (action == "remove" && words.size() == 3) return removePresentation(context, words[1], words[2]);
  if (action == "list" && words.size() == 2) return listPresentations(context, words[1]);
  throw UsageError("unknown action or wrong number of arguments");
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{
    "project",
    "project new FILE | add FILE PRESENTATION... | remove FILE PRESENTATION|INDEX | list FILE",
    "Creates a project file, adds or removes presentations (INDEX counts from 0), lists them in order.",
    run});

} // namespace movelle::cli
