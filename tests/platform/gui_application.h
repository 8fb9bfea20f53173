// Drawing text needs a GUI application; the offscreen platform is enough.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace movelle::platform::test {

inline void ensureGuiApplication() {
  if (QCoreApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "movelle_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

} // namespace movelle::platform::test
