/*
 * Picks the program out of a command line and opens web pages through xdg-open.
 */
#include "platform/default_browser.h"

#include <QProcess>
#include <QStandardPaths>

namespace movelle::platform {

std::string programOfCommandLine(const std::string& command) {
  if (!command.empty() && command.front() == '"') {
    const auto closing = command.find('"', 1);
    // Without a closing quote, everything after the opening one is taken; an empty command gives
    // an empty string.
    return command.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
  }
  // With no blank, find gives npos and the whole command is returned.
  return command.substr(0, command.find(' '));
}

std::string defaultBrowser() {
  return QStandardPaths::findExecutable(QStringLiteral("xdg-open")).toStdString();
}

bool openInDefaultBrowser(const std::string& url) {
  const std::string browser = defaultBrowser();
  if (browser.empty()) return false;
  return QProcess::startDetached(QString::fromStdString(browser), {QString::fromStdString(url)});
}

} // namespace movelle::platform
