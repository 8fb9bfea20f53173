// movelle convert, run as a user runs it: the output folder of each output type, the project
// "Temp" of bare files, refused arguments and a failing presentation beside a good one.
#include "tests/cli/run_cli.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using movelle::test::runCli;

// These paths are relative to the working directory the tests run in, so project files are given
// fs::absolute copies of them.
const std::string kFirst = "../shared/corpus/ppt/basic_test_ppt_file.ppt";
const std::string kSecond = "../shared/corpus/ppt/with_textbox.ppt";

// Each test gets its own temporary directory holding the output folder and the settings file, and
// QTemporaryDir removes it when the fixture is destroyed.
class ConvertCliTest : public ::testing::Test {
protected:
  // An empty [Options] section gives every run the same defaults whatever the user's own settings
  // are.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The settings file keeps the user's own options out of the run.
    std::ofstream(settings) << "[Options]\n";
  }
  // The output folder and settings file always come last, after the caller's arguments, so every
  // run writes under folder/out.
  std::vector<std::string> convert(std::vector<std::string> args) const {
    std::vector<std::string> line = {"convert"};
    line.insert(line.end(), args.begin(), args.end());
    line.insert(line.end(), {"-o", output.string(), "--settings", settings.string()});
    return line;
  }

  // dir must stay declared before folder, because members initialise in declaration order and
  // folder reads dir.path(). Moving it below would read an unconstructed QTemporaryDir.
  QTemporaryDir dir;
  fs::path folder = dir.path().toStdString();
  fs::path output = folder / "out";
  fs::path settings = folder / "settings.ini";
};

// The files each output type leaves for a project of the two presentations, relative to the
// project's output folder.
struct LayoutCase {
  const char* outputType;
  std::vector<std::string> extraArgs;
  // Only the presence of each listed file is checked, so extra files do not fail a case.
  std::vector<std::string> files;
};

// The project is made once and every case converts it into the same output folder. The folder name
// "deck" comes from the project file name, and the serve hint printed at the end names that
// folder.
TEST_F(ConvertCliTest, EachOutputTypeGivesItsFolderLayout) {
  const LayoutCase cases[] = {
      {"web", {}, {"index.html", "basic_test_ppt_file/index.html", "basic_test_ppt_file/player.html",
                   "basic_test_ppt_file/swfs.xml", "basic_test_ppt_file/data/Slide1.swf",
                   "with_textbox/player.html", "with_textbox/data/Slide1.swf"}},
      {"lms", {"--lms", "scorm12"}, {"basic_test_ppt_file.zip", "with_textbox.zip",
                                     "basic_test_ppt_file/imsmanifest.xml", "with_textbox/data/Slide1.swf"}},
      {"lms", {"--lms", "scorm2004"}, {"basic_test_ppt_file.zip", "basic_test_ppt_file/imsmanifest.xml"}},
      {"lms", {"--lms", "aicc"}, {"basic_test_ppt_file.zip", "basic_test_ppt_file/basic_test_ppt_file.au",
                                  "basic_test_ppt_file/basic_test_ppt_file.crs", "basic_test_ppt_file/lms/AICCFunctions.js"}},
      {"email", {"--no-mail"}, {"deck.zip", "index.html", "basic_test_ppt_file/player.html", "with_textbox/data/Slide1.swf"}},
      {"exe", {}, {"Data.dat", "basic_test_ppt_file/swfs.xml", "with_textbox/data/Slide1.swf"}},
      {"cd", {}, {"Data.dat", "autorun.inf", "basic_test_ppt_file/data/Slide1.swf"}},
  };
  const fs::path project = folder / "deck.qvp";
  ASSERT_EQ(runCli({"project", "new", project.string()}).exitCode, 0);
  ASSERT_EQ(runCli({"project", "add", project.string(), fs::absolute(kFirst).string(), fs::absolute(kSecond).string()})
                .exitCode,
            0);
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.outputType);
    // The email case passes --no-mail, so no mail client is involved and the run can finish
    // unattended.
    std::vector<std::string> args = {project.string(), "--output-type", c.outputType};
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    const auto result = runCli(convert(args), 600000);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Conversion is complete!"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("movelle serve " + (output / "deck").string()), std::string::npos) << result.out;
    for (const std::string& file : c.files) EXPECT_TRUE(fs::is_regular_file(output / "deck" / file)) << file;
  }
}

// The e-mail output hands its archive to xdg-email; here a stand-in first on PATH records its
// arguments and answers as a set-up mail client (0) or as none (3, "operation impossible").
TEST_F(ConvertCliTest, EmailOutputOpensAMailWithTheArchiveOrSaysThereIsNoMailClient) {
  // The script is written under this folder, which goes first on PATH so the program finds it
  // before any installed xdg-email.
  const fs::path bin = folder / "bin";
  fs::create_directories(bin);
  const fs::path record = folder / "mail-args.txt";
  struct Case {
    int status = 0;            // what the stand-in answers
    const char* expectedOut;   // in stdout
    const char* expectedErr;   // in stderr
  };
  const Case cases[] = {
      {0, "A new mail with the archive attached is open in the mail client.", ""},
      {3, "E-mail archive: ", "no mail client is set up: xdg-email could not open a new mail (status 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The script appends with >>, so without this removal the arguments of the earlier case would
    // still be in the record.
    fs::remove(record);
    // Each argument is written on its own line, so an option and its value show up as two
    // consecutive lines, which the checks below rely on.
    std::ofstream(bin / "xdg-email") << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" << record.string()
                                     << "'; done\nexit " << c.status << "\n";
    // Setting owner_all makes the script executable; permissions are replaced, not added, so only
    // the owner keeps any.
    fs::permissions(bin / "xdg-email", fs::perms::owner_all);
    // getenv returns null when PATH is unset, and the fallback keeps /bin/sh's usual tools
    // reachable.
    const char* path = std::getenv("PATH");
    const auto result = runCli(convert({kFirst, "--output-type", "email"}), 120000,
                               {"PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin")});
    // A mail client that cannot open a mail does not fail the conversion: both cases expect exit
    // code 0.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // A bare presentation with no project goes under the "Temp" project folder, and the archive
    // inside it has the fixed name TessalyPro.zip.
    const fs::path archive = output / "Temp" / "TessalyPro.zip";
    EXPECT_TRUE(fs::is_regular_file(archive));
    EXPECT_NE(result.out.find("E-mail archive: " + archive.string()), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(c.expectedOut), std::string::npos) << result.out;
    EXPECT_NE(result.err.find(c.expectedErr), std::string::npos) << result.err;
    // Only when the script answers non-zero is the user told to attach the archive by hand.
    if (c.status != 0) {
      EXPECT_NE(result.err.find("attach " + archive.string() + " to a mail yourself"), std::string::npos);
    }
    std::ifstream in(record);
    const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(args.find("--attach\n" + archive.string() + "\n"), std::string::npos) << args;
    EXPECT_NE(args.find("--subject\nTessalyPro\n"), std::string::npos) << args;
  }
}

TEST_F(ConvertCliTest, BareFilesFormTheProjectTemp) {
  const auto result = runCli(convert({kFirst, "--output-type", "exe"}), 600000);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::is_regular_file(output / "Temp" / "Data.dat"));
  EXPECT_TRUE(fs::is_regular_file(output / "Temp" / "basic_test_ppt_file" / "data" / "Slide1.swf"));
}

// The broken file comes first and the missing one last, showing that a failure neither stops the
// presentations after it nor hides the ones before it. The exit code is still 1 because some input
// failed.
TEST_F(ConvertCliTest, AFailingPresentationIsNamedWhileTheOtherConverts) {
  const fs::path broken = folder / "broken.ppt";
  std::ofstream(broken) << "this is not a presentation";
  const std::string missing = (folder / "missing.ppt").string();
  const auto result = runCli(convert({broken.string(), kFirst, missing, "--output-type", "exe"}), 600000);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find(broken.string() + ": "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(missing + ": cannot open the file: it does not exist"), std::string::npos) << result.err;
  EXPECT_TRUE(fs::is_regular_file(output / "Temp" / "basic_test_ppt_file" / "data" / "Slide1.swf")) << result.err;
}

// With nothing to convert, the message goes to stdout rather than stderr.
TEST_F(ConvertCliTest, NothingToConvertFails) {
  const auto result = runCli(convert({(folder / "missing.ppt").string()}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find("Invalid PowerPoint file!"), std::string::npos) << result.out;
}

// A lone failing presentation must print neither the completion line nor the output folder.
TEST_F(ConvertCliTest, APresentationThatFailsAloneIsAFailedRunNotACompleteOne) {
  const fs::path broken = folder / "broken.ppt";
  std::ofstream(broken) << "this is not a presentation";
  const auto result = runCli(convert({broken.string()}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find(broken.string() + ": "), std::string::npos) << result.err;
  EXPECT_NE(result.out.find("Error, conversion failed, please view the log file for check!"), std::string::npos)
      << result.out;
  EXPECT_EQ(result.out.find("Conversion is complete!"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("Output folder"), std::string::npos) << result.out;
}

TEST_F(ConvertCliTest, BadArgumentsAreUsageErrors) {
  // In order, the cases are: no input, an unknown output type, an unknown LMS, an unknown mode, an
  // unknown option, a presentation together with a project file, and -o with no value.
  const std::vector<std::vector<std::string>> cases = {
      {"convert", "-o", "x"},
      {"convert", kFirst, "-o", "x", "--output-type", "pdf"},
      {"convert", kFirst, "-o", "x", "--lms", "scorm3"},
      {"convert", kFirst, "-o", "x", "--mode", "fast"},
      {"convert", kFirst, "-o", "x", "--frobnicate"},
      {"convert", kFirst, "other.qvp", "-o", "x"},
      {"convert", kFirst, "-o"},
  };
  for (const auto& args : cases) {
    const auto result = runCli(args);
    // args.back() names the case in a failure message.
    EXPECT_EQ(result.exitCode, 2) << args.back() << ": " << result.err;
    EXPECT_NE(result.err.find("Usage: movelle convert"), std::string::npos) << result.err;
  }
}

TEST_F(ConvertCliTest, ABrokenProjectFileIsNamed) {
  const fs::path project = folder / "bad.qvp";
  // An unclosed tag makes the project file unreadable, and the error must name the file.
  std::ofstream(project) << "<not a project";
  const auto result = runCli(convert({project.string()}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find(project.string()), std::string::npos) << result.err;
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A project beside its presentation, converted into the folder above it: the output folder would
// be the project's own folder. The run stops before it writes or removes anything, and another
// folder name lets it go on.
TEST_F(ConvertCliTest, AProjectBesideItsPresentationIsLeftWhole) {
  // With -o home and a project named Talks, the output folder would be home/Talks, which holds the
  // project, its presentation and the user's notes.
  const fs::path home = folder / "home";
  const fs::path talks = home / "Talks";
  fs::create_directories(talks);
  fs::copy_file(kFirst, talks / "a.ppt");
  std::ofstream(talks / "notes.txt") << "my notes";
  const fs::path project = talks / "Talks.qvp";
  ASSERT_EQ(runCli({"project", "new", project.string()}).exitCode, 0);
  ASSERT_EQ(runCli({"project", "add", project.string(), (talks / "a.ppt").string()}).exitCode, 0);
  const std::string projectText = contentOf(project);
  for (const char* type : {"web", "lms", "email", "exe", "cd"}) {
    SCOPED_TRACE(type);
    const auto refused = runCli({"convert", project.string(), "-o", home.string(), "--output-type", type, "--no-mail",
                                 "--settings", settings.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("holds the input " + (talks / "a.ppt").string()), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--name"), std::string::npos) << refused.err;
    // These checks confirm that nothing in the project folder was written to, replaced or removed,
    // and that no output marker was left behind.
    EXPECT_EQ(contentOf(talks / "notes.txt"), "my notes");
    EXPECT_EQ(contentOf(project), projectText);
    EXPECT_EQ(fs::file_size(talks / "a.ppt"), fs::file_size(kFirst));
    EXPECT_FALSE(fs::exists(talks / ".movelle-output"));
  }
  // A different name moves the output to home/"Talks web". The presentation a.ppt then lands in
  // its own subfolder "a".
  const auto renamed = runCli({"convert", project.string(), "-o", home.string(), "--name", "Talks web", "--settings",
                               settings.string(), "--output-type", "web"},
                              600000);
  EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
  EXPECT_TRUE(fs::is_regular_file(home / "Talks web" / "a" / "data" / "Slide1.swf"));
  EXPECT_EQ(contentOf(talks / "notes.txt"), "my notes");
}

// An output folder that holds files of someone else is used only when asked, and then its files
// stay; --dry-run tells what a run would do without doing it.
TEST_F(ConvertCliTest, AFolderOfSomeoneElseIsUsedOnlyWhenAsked) {
  // Without a marker from an earlier conversion, a single unknown file makes the output folder
  // count as someone else's.
  fs::create_directories(output / "Temp");
  std::ofstream(output / "Temp" / "notes.txt") << "mine";
  const auto refused = runCli(convert({kFirst, "--output-type", "web"}));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("already holds files this program did not write (\"notes.txt\")"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("--keep-existing"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out.find("Conversion is complete!"), std::string::npos);

  // Under --dry-run the listed files are only reported, so the presentation's subfolder must not
  // exist afterwards.
  const auto plan = runCli(convert({kFirst, "--output-type", "web", "--keep-existing", "--dry-run"}));
  EXPECT_EQ(plan.exitCode, 0) << plan.err;
  EXPECT_NE(plan.out.find("Would leave alone (not written by this program):\n  notes.txt\n"), std::string::npos)
      << plan.out;
  EXPECT_NE(plan.out.find("  basic_test_ppt_file/swfs.xml\n"), std::string::npos) << plan.out;
  EXPECT_FALSE(fs::exists(output / "Temp" / "basic_test_ppt_file"));

  // With --keep-existing, the run writes beside the unknown file and reports how many entries it
  // left alone.
  const auto kept = runCli(convert({kFirst, "--output-type", "web", "--keep-existing"}), 600000);
  EXPECT_EQ(kept.exitCode, 0) << kept.err;
  EXPECT_NE(kept.out.find("1 entry not written by this program stays in"), std::string::npos) << kept.out;
  EXPECT_EQ(contentOf(output / "Temp" / "notes.txt"), "mine");
  EXPECT_TRUE(fs::is_regular_file(output / "Temp" / "basic_test_ppt_file" / "data" / "Slide1.swf"));

  // Marked now: the next run clears its own output and keeps the notes without being asked.
  const auto again = runCli(convert({kFirst, "--output-type", "exe", "--dry-run"}));
  EXPECT_NE(again.out.find("Would remove (written by an earlier conversion):\n"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("  index.html\n"), std::string::npos) << again.out;
  const auto second = runCli(convert({kFirst, "--output-type", "exe"}), 600000);
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_FALSE(fs::exists(output / "Temp" / "index.html"));
  EXPECT_EQ(contentOf(output / "Temp" / "notes.txt"), "mine");
}

// The usage cases are: no folder, two folders, a port above 65535, and a port that is not a
// number. Port 0 is accepted, so the last run reaches the folder check and fails with exit code 1
// instead of 2.
TEST(ServeCli, BadArgumentsAreRefused) {
  const std::vector<std::vector<std::string>> usage = {
      {"serve"}, {"serve", "a", "b"}, {"serve", ".", "--port", "70000"}, {"serve", ".", "--port", "x"}};
  for (const auto& args : usage) EXPECT_EQ(runCli(args).exitCode, 2) << args.back();
  const auto missing = runCli({"serve", "/nonexistent/movelle-folder", "--port", "0"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("/nonexistent/movelle-folder: the folder does not exist"), std::string::npos)
      << missing.err;
}

} // namespace
