// An output run never removes what it did not write: the output folder is cleared only of what its
// marker lists, a folder of someone else is not used unless asked, inputs inside the output
// folder stop the run before anything is written, and the marker stays right when a run is
// cancelled.
#include "output_run_fixture.h"

#include "package/output_folder_ledger.h"
#include "package/output_marker.h"
#include "package/output_plan.h"
#include "package/zip_archive.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace movelle::package;
using movelle::test::OutputRun;
using movelle::test::readFile;
using movelle::test::writeFile;

// The five output types the rules are checked against; runEveryOutput and the marked-folder test
// walk them in this order.
const OutputType kEveryOutput[] = {OutputType::Web, OutputType::Lms, OutputType::Email, OutputType::Exe,
                                   OutputType::Cd};

// Every entry below `folder` with its content ("" for folders), to see that nothing changed.
std::map<std::string, std::string> treeOf(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  // The symlink test comes first because is_directory follows links. A linked file or folder is
  // recorded as "link", and the iterator does not descend into directory links by default, so a
  // link's target is never read. Keys are generic relative paths such as "Lesson 1/swfs.xml", so
  // trees compare equal whatever the separator.
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
    tree[it->path().lexically_relative(folder).generic_string()] =
        it->is_symlink() ? "link" : it->is_directory() ? "" : readFile(it->path());
  return tree;
}

// Folders are included in the result. A folder with no marker, or whose marker readOutputMarker
// does not return, gives an empty set just as an empty marker does.
std::set<std::string> markedPaths(const fs::path& folder) {
  std::set<std::string> paths;
  if (auto marker = readOutputMarker(folder))
    for (const MarkedEntry& entry : marker->entries) paths.insert(entry.relativePath);
  return paths;
}

class OutputFolderRules : public OutputRun {
protected:
  // Calls check once per output type, and once per LMS version for Lms. That is seven runs in all:
  // Web, Email, Exe and Cd once each, and Lms three times. All of them share one request and one
  // output folder, so each run sees what the runs before it left.
  void runEveryOutput(const std::function<void(OutputType, const OutputResult&)>& check) {
    for (const OutputType type : kEveryOutput)
      for (const LmsVersion version : {LmsVersion::Scorm12, LmsVersion::Scorm2004, LmsVersion::Aicc}) {
        // Only Lms is repeated per version; every other type runs once, with Scorm12 set.
        if (type != OutputType::Lms && version != LmsVersion::Scorm12) continue;
        // Failures name the output type and the LMS version by their enum integers.
        SCOPED_TRACE("output type " + std::to_string(static_cast<int>(type)) + ", LMS " +
                     std::to_string(static_cast<int>(version)));
        request.options.lmsVersion = version;
        // runWith sets the output type and builds a fresh OutputAssembly, but the converter and
        // the request carry over from run to run.
        check(type, runWith(type));
      }
  }
};

// The project beside its presentation, converted into the folder above: the output folder (the
// output root plus the project name) is the project's own folder.
TEST_F(OutputFolderRules, AProjectBesideItsPresentationsIsNeverCleared) {
  const fs::path talks = root / "home" / "Talks";
  writeFile(talks / "a.ppt", "ppt");
  writeFile(talks / "notes.txt", "my notes");
  writeFile(talks / "Talks.qvp", "<project/>");
  // The output root root/home plus the project name "Talks" gives root/home/Talks, the very folder
  // that holds the input and the project file.
  request.projectName = "Talks";
  request.projectFile = talks / "Talks.qvp";
  request.presentations = {(talks / "a.ppt").string()};
  request.options.outputFolder = (root / "home").string();
  const auto before = treeOf(talks);
  runEveryOutput([&](OutputType, const OutputResult& result) {
    // Within each run the refusal must name HoldsAnInput and quote the input's path.
    // converter.converted accumulates over all seven runs, so its staying empty shows that no run
    // reached conversion.
    EXPECT_EQ(result.status, kStatusFailed);
    ASSERT_TRUE(result.refused);
    EXPECT_EQ(*result.refused, OutputFolderRefused::Reason::HoldsAnInput);
    ASSERT_FALSE(result.problems.empty());
    EXPECT_NE(result.problems[0].find((talks / "a.ppt").string()), std::string::npos) << result.problems[0];
    EXPECT_EQ(treeOf(talks), before);
    EXPECT_TRUE(converter.converted.empty());
  });
}

// Loose presentations form the project "Temp": a folder named Temp in the output folder that
// holds them is theirs.
TEST_F(OutputFolderRules, LoosePresentationsInAFolderNamedLikeTheProjectAreKept) {
  const fs::path temp = root / "x" / "Temp";
  writeFile(temp / "talk.ppt", "ppt");
  writeFile(temp / "beside.txt", "beside");
  request.projectName = "Temp";
  request.presentations = {(temp / "talk.ppt").string()};
  // root/x plus "Temp" is root/x/Temp, which holds talk.ppt and a file beside it. Only the failure
  // and the unchanged tree are checked, not the reason.
  request.options.outputFolder = (root / "x").string();
  const auto before = treeOf(temp);
  runEveryOutput([&](OutputType, const OutputResult& result) {
    EXPECT_EQ(result.status, kStatusFailed);
    EXPECT_EQ(treeOf(temp), before);
  });
}

TEST_F(OutputFolderRules, AFolderOfSomeoneElseIsRefusedUnlessKeptBeside) {
  // outDir() exists with content but without a marker, so at first every run must refuse it.
  writeFile(outDir() / "notes.txt", "mine");
  writeFile(outDir() / "Lesson 1" / "draft.txt", "draft");
  const auto before = treeOf(outDir());
  runEveryOutput([&](OutputType, const OutputResult& result) {
    EXPECT_EQ(result.status, kStatusFailed);
    ASSERT_TRUE(result.refused);
    EXPECT_EQ(*result.refused, OutputFolderRefused::Reason::HoldsOtherFiles);
    EXPECT_EQ(treeOf(outDir()), before) << "nothing written, nothing removed";
  });

  // With keepExisting the same seven runs write beside the user's files and list only their own
  // output.
  request.folderPolicy.keepExisting = true;
  runEveryOutput([&](OutputType type, const OutputResult& result) {
    EXPECT_EQ(result.status, kStatusComplete);
    EXPECT_EQ(readFile(outDir() / "notes.txt"), "mine");
    EXPECT_EQ(readFile(outDir() / "Lesson 1" / "draft.txt"), "draft");
    // swfs.xml is written into "Lesson 1" even though the folder is not marked, because the folder
    // held draft.txt before the run made it.
    EXPECT_TRUE(fs::is_regular_file(outDir() / "Lesson 1" / "swfs.xml"));
    const auto marked = markedPaths(outDir());
    EXPECT_FALSE(marked.count("notes.txt"));
    EXPECT_FALSE(marked.count("Lesson 1/draft.txt"));
    EXPECT_FALSE(marked.count("Lesson 1")) << "the folder was there before";
    EXPECT_TRUE(marked.count("Lesson 1/swfs.xml"));
    ASSERT_FALSE(result.notes.empty());
    // The first note must name the user's file that was kept.
    EXPECT_NE(result.notes[0].find("notes.txt"), std::string::npos) << result.notes[0];
    if (type == OutputType::Email) {
      // For Email, the archive must carry only marked output: no user file and no marker file.
      const auto names = zipEntryNames(*result.mailArchive);
      const std::set<std::string> entries(names.begin(), names.end());
      EXPECT_FALSE(entries.count("notes.txt")) << "the mail carries only the output";
      EXPECT_FALSE(entries.count("Lesson 1/draft.txt"));
      EXPECT_FALSE(entries.count(kOutputMarkerName));
      EXPECT_TRUE(entries.count("Lesson 1/swfs.xml"));
    }
  });
}

TEST_F(OutputFolderRules, AMarkedFolderLosesExactlyWhatItsMarkerLists) {
  request.presentations.push_back((root / "in" / "Lesson 2.ppt").string());
  writeFile(root / "in" / "Lesson 2.ppt", "ppt");
  // This first run writes and marks the output of Lesson 1, missing.ppt, 2007 and Lesson 2.
  ASSERT_EQ(runWith(OutputType::Web).status, kStatusComplete);
  ASSERT_TRUE(fs::is_regular_file(outDir() / "Lesson 2" / "swfs.xml"));
  // The user adds files after the first run, beside and inside the output.
  writeFile(outDir() / "mine.txt", "mine");
  writeFile(outDir() / "Lesson 2" / "comments.txt", "comments");
  writeFile(outDir() / "Lesson 1" / "data" / "extra.swf", "extra");

  // Lesson 2 leaves the project, so its earlier output is now stale and must be cleared through
  // the marker.
  request.presentations.pop_back(); // Lesson 2 leaves the project
  // The types run one after another without resetting, so each run clears by the marker that the
  // run before it left.
  for (const OutputType type : kEveryOutput) {
    SCOPED_TRACE(static_cast<int>(type));
    const OutputResult result = runWith(type);
    EXPECT_EQ(result.status, kStatusComplete);
    EXPECT_EQ(readFile(outDir() / "mine.txt"), "mine");
    EXPECT_EQ(readFile(outDir() / "Lesson 2" / "comments.txt"), "comments");
    EXPECT_EQ(readFile(outDir() / "Lesson 1" / "data" / "extra.swf"), "extra");
    EXPECT_FALSE(fs::exists(outDir() / "Lesson 2" / "swfs.xml")) << "the earlier output goes";
    EXPECT_FALSE(fs::exists(outDir() / "Lesson 2" / "data")) << "an emptied folder of ours goes";
    // Still listed: the folder of ours that holds the user's file, so that it goes once emptied.
    EXPECT_TRUE(markedPaths(outDir()).count("Lesson 2"));
    EXPECT_FALSE(markedPaths(outDir()).count("mine.txt"));
  }
}

TEST_F(OutputFolderRules, ALinkInAMarkedFolderIsRemovedAsALink) {
  ASSERT_EQ(runWith(OutputType::Web).status, kStatusComplete);
  writeFile(root / "elsewhere" / "precious.txt", "precious");
  writeFile(root / "elsewhere" / "sub" / "deep.txt", "deep");
  // The snapshot is taken before any link points here, so the comparison below shows that the run
  // neither followed a link nor deleted anything through one.
  const auto outside = treeOf(root / "elsewhere");
  // A listed file and a listed folder have become links to elsewhere.
  fs::remove(outDir() / "index.html");
  fs::create_symlink(root / "elsewhere" / "precious.txt", outDir() / "index.html");
  fs::remove_all(outDir() / "2007" / "data");
  // The marker lists 2007/data as a folder, and it is now a directory link.
  fs::create_directory_symlink(root / "elsewhere", outDir() / "2007" / "data");
  EXPECT_EQ(runWith(OutputType::Web).status, kStatusComplete);
  EXPECT_EQ(treeOf(root / "elsewhere"), outside);
  EXPECT_FALSE(fs::is_symlink(outDir() / "index.html"));
  EXPECT_FALSE(fs::is_symlink(outDir() / "2007" / "data"));
  // Slide1.swf is in a real folder again, and the unchanged outside tree shows that the run did
  // not write through the old link.
  EXPECT_TRUE(fs::is_regular_file(outDir() / "2007" / "data" / "Slide1.swf"));
}

TEST_F(OutputFolderRules, AnInputInsideAMarkedFolderStopsTheRunBeforeAnythingIsRemoved) {
  ASSERT_EQ(runWith(OutputType::Web).status, kStatusComplete);
  // The new input lies inside the marked Lesson 1 folder.
  writeFile(outDir() / "Lesson 1" / "copy.ppt", "ppt");
  request.presentations.push_back((outDir() / "Lesson 1" / "copy.ppt").string());
  const auto before = treeOf(outDir());
  const OutputResult result = runWith(OutputType::Web);
  EXPECT_EQ(result.status, kStatusFailed);
  // The tree is byte for byte the same, so the input check runs before any clearing.
  EXPECT_EQ(treeOf(outDir()), before);
}

TEST_F(OutputFolderRules, ACancelledRunLeavesAMarkerListingWhatItWrote) {
  // The assembly is built here, rather than through runWith, so that the converter's hook can
  // cancel this same assembly.
  OutputAssembly assembly(*appGlobals, converter);
  // The hook runs inside the first convert call. FakeConverter still writes its files after the
  // hook returns, so some files are written after cancel was requested.
  converter.duringConversion = [&] { assembly.cancel(); };
  request.options.outputType = OutputType::Web;
  writeFile(outDir() / "mine.txt", "mine");
  // mine.txt in an unmarked folder would otherwise get the folder refused.
  request.folderPolicy.keepExisting = true;
  ASSERT_TRUE(assembly.run(request).cancelled);
  std::set<std::string> written;
  // Everything on disk except the user's file and the marker itself must be listed, folders
  // included.
  for (const auto& [path, content] : treeOf(outDir()))
    if (path != "mine.txt" && path != kOutputMarkerName) written.insert(path);
  EXPECT_EQ(markedPaths(outDir()), written);
  // Slide1.swf was written after cancel() was called, so the marker also covers writes made after
  // cancelling.
  EXPECT_TRUE(written.count("Lesson 1/data/Slide1.swf"));
  // The next run removes all of it but the user's file.
  converter.duringConversion = nullptr;
  // Both existing presentations now fail, so this run writes no new Slide1.swf. The old one can
  // only vanish by being cleared through the marker.
  converter.failing = {"Lesson 1.ppt", "2007.pps"};
  // The folder now has a marker and is ours, so keepExisting is no longer needed. mine.txt stays
  // because it was never marked.
  request.folderPolicy.keepExisting = false;
  assembly.run(request);
  EXPECT_FALSE(fs::exists(outDir() / "Lesson 1" / "data" / "Slide1.swf"));
  EXPECT_EQ(readFile(outDir() / "mine.txt"), "mine");
}

TEST_F(OutputFolderRules, TwoPresentationsOfOneNameGetFoldersOfTheirOwn) {
  writeFile(root / "other" / "lesson 1.ppt", "ppt");
  // The two names differ only in case. As in distinctFolderNames, the second becomes "lesson 1
  // (2)", keeping its own case.
  request.presentations = {(root / "in" / "Lesson 1.ppt").string(), (root / "other" / "lesson 1.ppt").string()};
  const OutputResult result = runWith(OutputType::Lms);
  EXPECT_EQ(result.converted, 2);
  EXPECT_TRUE(fs::is_regular_file(outDir() / "Lesson 1" / "swfs.xml"));
  EXPECT_TRUE(fs::is_regular_file(outDir() / "lesson 1 (2)" / "swfs.xml"));
  EXPECT_EQ(result.lmsPackages.size(), 2u);
  // The two packages must have distinct paths, not just a count of two.
  EXPECT_EQ(std::set<fs::path>(result.lmsPackages.begin(), result.lmsPackages.end()).size(), 2u);
}

TEST_F(OutputFolderRules, ADryRunListsWhatWouldGoAndComeAndChangesNothing) {
  ASSERT_EQ(runWith(OutputType::Web).status, kStatusComplete);
  writeFile(outDir() / "mine.txt", "mine");
  const auto before = treeOf(outDir());
  request.options.outputType = OutputType::Lms;
  // planOutput reads the folder and marker but writes nothing, as the unchanged tree shows.
  const OutputPlan plan = planOutput(request);
  EXPECT_EQ(treeOf(outDir()), before);
  EXPECT_EQ(plan.outputFolder, outDir());
  const std::set<std::string> removed(plan.toRemove.begin(), plan.toRemove.end());
  EXPECT_TRUE(removed.count("index.html"));
  EXPECT_TRUE(removed.count("Lesson 1/data/Slide1.swf"));
  // In plan.toRemove folders carry a trailing slash, such as "Lesson 1/", while files do not.
  EXPECT_TRUE(removed.count("Lesson 1/"));
  EXPECT_FALSE(removed.count("mine.txt"));
  // othersKept lists unmarked user files, here only mine.txt.
  EXPECT_EQ(plan.othersKept, std::vector<std::string>{"mine.txt"});
  const std::set<std::string> written(plan.toWrite.begin(), plan.toWrite.end());
  EXPECT_TRUE(written.count("Lesson 1.zip"));
  EXPECT_TRUE(written.count("2007/swfs.xml"));
  // The only problem is the missing presentation.
  ASSERT_EQ(plan.problems.size(), 1u);
  EXPECT_NE(plan.problems[0].find("missing.ppt"), std::string::npos);

  // Without the marker the folder holds files of someone else. Here planOutput throws
  // OutputFolderRefused, whereas run reports the same refusal in result.refused.
  fs::remove(outDir() / kOutputMarkerName);
  EXPECT_THROW(planOutput(request), OutputFolderRefused);
}

// The marker's text, read back; names with line breaks and percent signs survive, names that
// would leave the folder are dropped, and a file that is not a marker is none.
TEST(OutputMarkerText, ReadsBackWhatItWrote) {
  // One name holds a real line break and another the literal text "%0A". The round trip must keep
  // the two apart.
  const OutputMarker marker{"0.1.0", {{"a.html", false}, {"Lesson 1", true}, {"odd\nname%0A.swf", false}}};
  const auto read = parseOutputMarker(outputMarkerText(marker));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->programVersion, "0.1.0");
  EXPECT_EQ(read->entries, marker.entries);

  // The first line is the marker's header. Entries that leave the folder ("..", absolute paths)
  // are dropped, as are those with a "." segment and lines of an unknown kind, which leaves only
  // ok.txt as a file entry.
  const auto hostile = parseOutputMarker("movelle-output 1\nf ../../etc/passwd\nf /etc/passwd\nd a/./b\nf ok.txt\nx y\n");
  ASSERT_TRUE(hostile);
  EXPECT_EQ(hostile->entries, (std::vector<MarkedEntry>{{"ok.txt", false}}));
  // Text without the header line, or empty text, is not a marker.
  EXPECT_FALSE(parseOutputMarker("f a.html\n"));
  EXPECT_FALSE(parseOutputMarker(""));
}

} // namespace
