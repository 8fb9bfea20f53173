/*
 * Shows one window listing the presentations by file name. The Play button and activating a row
 * both call play with the current row. On first use, play starts a local HTTP server through
 * ensureServer. It then opens the presentation's player page in the default browser, at the
 * server's URL plus the percent-encoded folder plus "/player.html". The generated pages and the
 * server live as long as the window.
 */
#include "viewer/viewer_window.h"

#include "package/ruffle_files.h"
#include "package/viewer_files.h"
#include "platform/app_folders.h"
#include "platform/default_browser.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <fstream>

namespace movelle::viewer {

namespace fs = std::filesystem;

ViewerWindow::ViewerWindow(fs::path outputFolder, std::vector<package::ViewerPresentation> presentations)
    : outputFolder_(std::move(outputFolder)), presentations_(std::move(presentations)) {
  setWindowTitle(QStringLiteral("Movelle Viewer"));
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  for (const auto& presentation : presentations_) list_->addItem(QString::fromStdString(presentation.fileName));
  // Preselects the first row so Play works at once. With no presentations, the button is disabled
  // and the current row stays -1, which play ignores.
  if (!presentations_.empty()) list_->setCurrentRow(0);
  auto* playButton = new QPushButton(QStringLiteral("Play"), this);
  playButton->setEnabled(!presentations_.empty());
  layout->addWidget(list_);
  layout->addWidget(playButton);
  connect(playButton, &QPushButton::clicked, this, [this] { play(list_->currentRow()); });
  connect(list_, &QListWidget::itemActivated, this, [this] { play(list_->currentRow()); });
  resize(420, 320);
}

void ViewerWindow::ensureServer() {
  // The server and its pages are built only once, so a change to presentations_ after the first
  // play would not be served.
  if (server_) return;
  std::vector<platform::Mount> mounts;
  // The viewer output carries no pages: each presentation's player page is made here, in a
  // folder of our own, and served beside its movies.
  for (const auto& presentation : presentations_) {
    // Each page goes into a folder named like the presentation's folder in the output, so the page
    // and that presentation's movies share one URL path.
    const fs::path folder = fs::path(pages_.path().toStdString()) / presentation.folder;
    fs::create_directories(folder);
    std::ofstream page(folder / "player.html", std::ios::binary);
    package::RuffleLocation mounted; // Ruffle is served at /ruffle/ (below)
    mounted.folder = "/ruffle/";
    page << package::joinPageLines(package::viewerPlayerPageLines(presentation.fileName, mounted));
  }
  // Ruffle is mounted only when a folder is found; the pages are written either way.
  if (auto ruffle = package::findRuffleFolder(platform::TApp())) mounts.push_back({"/ruffle/", *ruffle});
  mounts.push_back({"/", pages_.path().toStdString()});
  mounts.push_back({"/", outputFolder_});
  auto server = std::make_unique<platform::LocalHttpServer>(std::move(mounts));
  // Port 0 lets the server choose a free port. server_ is set only after listen returns, so if it
  // throws, the next play tries again.
  server->listen(0);
  server_ = std::move(server);
}

void ViewerWindow::play(int row) {
  // Ignores rows out of range, including -1 when nothing is selected.
  if (row < 0 || row >= static_cast<int>(presentations_.size())) return;
  try {
    ensureServer();
    // Percent-encodes the folder name so spaces and non-ASCII characters survive in the URL.
    const QString folder = QString::fromUtf8(QUrl::toPercentEncoding(
        QString::fromStdString(presentations_[static_cast<size_t>(row)].folder)));
    const std::string url = server_->url() + folder.toStdString() + "/player.html";
    // If no browser starts, the URL is shown so the user can open it by hand.
    if (!platform::openInDefaultBrowser(url))
      QMessageBox::information(this, QStringLiteral("Information"),
                               QStringLiteral("No web browser could be started. Open %1 in a browser.")
                                   .arg(QString::fromStdString(url)));
  } catch (const std::exception& e) {
    // Errors from writing the pages or starting the server end up here.
    QMessageBox::warning(this, QStringLiteral("Information"), QString::fromStdString(e.what()));
  }
}

} // namespace movelle::viewer
