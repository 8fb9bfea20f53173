// Handing the e-mail archive to the mail client: the command's arguments, and clear messages when
// no mail client is set up.
#include "package/mail_sender.h"

#include <gtest/gtest.h>

namespace {

using namespace movelle::package;

// Each case pairs a message (recipient, subject, body, attachments) with the exact argument list
// expected; an empty recipient adds no --to, an empty body adds no --body, and --to comes after
// the attachments.
TEST(MailSender, ArgumentsAreAListWithTheArchiveAttached) {
  struct Case {
    MailMessage message;
    std::vector<std::string> argv;
  };
  const Case cases[] = {
      {{"", "Course", "Hi\nthere", {"/out/Course/Course.zip"}},
       {"xdg-email", "--utf8", "--subject", "Course", "--body", "Hi\nthere", "--attach", "/out/Course/Course.zip"}},
      // Text that a shell would act on stays one argument; a recipient never becomes an option.
      {{"-x@example.org", "a; rm -rf ~ `id` $(id)", "", {"/o/it's here.zip"}},
       {"xdg-email", "--utf8", "--subject", "a; rm -rf ~ `id` $(id)", "--attach", "/o/it's here.zip", "--to",
        "-x@example.org"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> seen;
    // The lambda stands in for running the command: it records the argument list and returns
    // status 0, so no mail client is started.
    sendMail(c.message, [&](const std::vector<std::string>& argv) {
      seen = argv;
      return 0;
    });
    EXPECT_EQ(seen, c.argv);
  }
}

TEST(MailSender, NoMailClientGivesAClearMessage) {
  // Status -1 is what runCommand gives for a program that cannot be started, as the next test
  // shows; 3 and 4 are exit statuses that must appear in the message as "status N".
  const std::pair<int, std::string> cases[] = {{-1, "not installed"}, {3, "status 3"}, {4, "status 4"}};
  for (const auto& [status, detail] : cases) {
    try {
      sendMail({"", "s", "b", {"/a.zip"}}, [status = status](const std::vector<std::string>&) { return status; });
      // Reached only when sendMail returns instead of throwing MailError for a failing status.
      ADD_FAILURE() << status;
    } catch (const MailError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("no mail client is set up"), std::string::npos) << message;
      EXPECT_NE(message.find(detail), std::string::npos) << message;
    }
  }
}

TEST(MailSender, RunCommandReportsAProgramThatIsMissing) {
  // A missing program gives -1 rather than an exit status, while a started program's own exit code
  // comes back as it is, e.g. 4 from sh -c "exit 4".
  EXPECT_EQ(runCommand({"movelle-no-such-program-here"}), -1);
  EXPECT_EQ(runCommand({"true"}), 0);
  EXPECT_EQ(runCommand({"sh", "-c", "exit 4"}), 4);
}

TEST(MailSender, OutputMailCarriesTheArchiveUnderItsName) {
  const MailMessage mail = outputMail("/out/Course/TessalyPro.zip");
  EXPECT_EQ(mail.to, "");
  // The subject is the archive's file stem: TessalyPro.zip gives TessalyPro.
  EXPECT_EQ(mail.subject, "TessalyPro");
  EXPECT_EQ(mail.body, presentationMailBody());
  EXPECT_EQ(mail.attachments, std::vector<std::filesystem::path>{"/out/Course/TessalyPro.zip"});
}

TEST(MailSender, BodyEndsWithTheWelcomeLine) {
  const std::string body = presentationMailBody();
  // The last welcome line must begin one character before the first "=-=-=", so that newline-led
  // line is the first place the marker appears.
  EXPECT_EQ(body.rfind("\n=-=-= Welcome to visit - "), body.find("=-=-=") - 1);
  EXPECT_NE(body.find("3)  Double-click on the index.html or shell.swf. \n"), std::string::npos);
}

} // namespace
