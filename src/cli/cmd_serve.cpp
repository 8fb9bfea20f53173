// movelle serve: serves an output folder on 127.0.0.1 so that its pages can be opened in a
// browser (pages opened from file:// cannot load the player); runs until Ctrl-C.
#include "cli/command.h"

#include "platform/local_http_server.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>

namespace movelle::cli {
namespace {

extern "C" void quitOnInterrupt(int) {
  // QCoreApplication::quit posts an event and is not signal-safe; exit directly instead: the
  // server holds nothing that needs flushing.
  std::_Exit(kExitCancelled);
}

std::uint16_t parsePort(const std::string& text) {
  try {
    size_t used = 0;
    const int port = std::stoi(text, &used);
    if (used == text.size() && port >= 0 && port <= 65535) return static_cast<std::uint16_t>(port);
  } catch (const std::exception&) {
  }
  throw UsageError("--port must be a number from 0 to 65535");
}

int run(Context& context) {
  const auto port = context.args.value("--port", "-p");
  const auto folders = context.args.positionals();
  if (folders.size() != 1) throw UsageError("give one folder to serve");
  platform::LocalHttpServer server(folders.front());
  server.listen(port ? parsePort(*port) : std::uint16_t{8080});
  context.out << "Serving " << folders.front() << " at " << server.url() << " (Ctrl-C stops)" << std::endl;
  std::signal(SIGINT, quitOnInterrupt);
  return QCoreApplication::exec();
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{
    "serve", "serve FOLDER [--port P]",
    "Serves the folder's files on http://127.0.0.1:P/ (8080 by default, 0 for any free port) so that the "
    "converted pages open in a browser; only this machine can connect; Ctrl-C stops.",
    run});

} // namespace movelle::cli
