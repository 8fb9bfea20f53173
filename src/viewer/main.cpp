// movelle-viewer: copied into viewer and CD outputs as Viewer.exe; lists the presentations of
// "Data.dat" beside it and plays the chosen one in the default browser through a local server
// (pages from file:// cannot load the player).
#include "viewer/viewer_window.h"

#include <QApplication>
#include <QMessageBox>

#include <filesystem>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The output folder is the program's own; a folder given on the command line comes first.
  const std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
  std::vector<movelle::package::ViewerPresentation> presentations;
  try {
    presentations = movelle::package::readViewerPresentations(folder);
  } catch (const std::exception& e) {
    QMessageBox::warning(nullptr, QStringLiteral("Information"), QString::fromStdString(e.what()));
    return 1;
  }
  movelle::viewer::ViewerWindow window(folder, std::move(presentations));
  window.show();
  return QApplication::exec();
}
