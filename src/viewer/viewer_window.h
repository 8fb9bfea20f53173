// The viewer's one window: the presentations of the output folder it sits in, and Play.
#pragma once

#include "package/viewer_presentation_list.h"
#include "platform/local_http_server.h"

#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <vector>

class QListWidget;

namespace movelle::viewer {

class ViewerWindow : public QWidget {
public:
  ViewerWindow(std::filesystem::path outputFolder, std::vector<package::ViewerPresentation> presentations);

private:
  void play(int row);
  // Starts the local server on first use: the output folder, the player pages and Ruffle.
  void ensureServer();

  std::filesystem::path outputFolder_;
  std::vector<package::ViewerPresentation> presentations_;
  QListWidget* list_ = nullptr;
  QTemporaryDir pages_;
  std::unique_ptr<platform::LocalHttpServer> server_;
};

} // namespace movelle::viewer
