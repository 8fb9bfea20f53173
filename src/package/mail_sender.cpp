/*
 * Builds an xdg-email argument list from a MailMessage and runs it as a child process, reporting
 * failure to the user as a MailError. outputMail fills a message from an archive path and
 * mailCommand turns it into arguments. sendMail runs them through a CommandRunner, runCommand by
 * default, and turns -1 and other non-zero statuses into errors.
 */
#include "package/mail_sender.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace movelle::package {

int runCommand(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> arguments;
  // posix_spawnp takes non-const pointers; the strings in argv stay alive until the call returns.
  for (const auto& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) return -1;
  int status = 0;
  // The wait is retried when a signal interrupts it; any other wait failure, or a child that did
  // not exit normally, gives -1.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (!WIFEXITED(status)) return -1;
  // The shell's "command not found" status counts as not started.
  return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
}

std::string presentationMailBody() {
  return "\n"
         "================\n"
         "Hi,\n"
         "\n"
         "This attached file is a Flash presentation created by \"Korvane Movelle Studio\", \n"
         "I present it specially for you.\n"
         "\n"
         "To view it:\n"
         "1)  Save the attached Zip file to your computer.\n"
         "2)  Extract the Zip file.  (Using Winzip or Winrar)\n"
         "3)  Double-click on the index.html or shell.swf. \n"
         "\n"
         "=-=-= Welcome to visit - https://movelle.korvane.example =-=-=";
}

MailMessage outputMail(const std::filesystem::path& archive) {
  // The subject is the archive name without its last extension, e.g. "talk.zip" gives "talk"; the
  // recipient stays empty.
  return {"", archive.stem().string(), presentationMailBody(), {archive}};
}

std::vector<std::string> mailCommand(const MailMessage& message) {
  std::vector<std::string> argv = {"xdg-email", "--utf8"};
  // xdg-email refuses an option whose text is empty.
  if (!message.subject.empty()) argv.insert(argv.end(), {"--subject", message.subject});
  if (!message.body.empty()) argv.insert(argv.end(), {"--body", message.body});
  for (const auto& attachment : message.attachments) {
    argv.push_back("--attach");
    argv.push_back(attachment.string());
  }
  // As the value of --to, a recipient that starts with '-' is never read as an option.
  if (!message.to.empty()) argv.insert(argv.end(), {"--to", message.to});
  return argv;
}

void sendMail(const MailMessage& message, const CommandRunner& run) {
  // A status of -1 means the program could not be started; any other non-zero status is reported
  // with its number.
  const int status = run(mailCommand(message));
  if (status == -1)
    throw MailError("no mail client is set up: the program xdg-email (package xdg-utils) is not installed");
  if (status != 0)
    throw MailError("no mail client is set up: xdg-email could not open a new mail (status " +
                    std::to_string(status) + ")");
}

} // namespace movelle::package
