// movelle-studio: the desktop program. The windows come later; for now it only tells what it is.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Movelle Studio");
  QMessageBox::information(nullptr, "Information", "Korvane Movelle Studio");
  return 0;
}
