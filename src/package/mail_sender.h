// Handing the e-mail archive to the user's mail client through xdg-email, which opens a new mail
// with the archive attached. The command is started with an argument list, never through a shell.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace movelle::package {

class MailError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct MailMessage {
  std::string to; // empty: the user picks the recipient
  std::string subject;
  std::string body;
  std::vector<std::filesystem::path> attachments;
};

// Runs a program with these arguments (argv[0] is the program, looked up on PATH) and returns
// its exit status, or -1 when it cannot be started.
using CommandRunner = std::function<int(const std::vector<std::string>& argv)>;
int runCommand(const std::vector<std::string>& argv);

// The body of the mail that carries an e-mail output.
std::string presentationMailBody();

// The mail that carries an e-mail output: no recipient yet, the archive's name without ".zip" as
// the subject, presentationMailBody(), the archive attached.
MailMessage outputMail(const std::filesystem::path& archive);

// The xdg-email command line for the message.
std::vector<std::string> mailCommand(const MailMessage& message);

// Opens the message in the mail client. Throws MailError with a message for the user when no
// mail client is set up (xdg-email missing or failing).
void sendMail(const MailMessage& message, const CommandRunner& run = runCommand);

} // namespace movelle::package
