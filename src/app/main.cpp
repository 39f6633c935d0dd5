// Cookvault: a desktop recipe manager. The main window runs the start-up.
#include <QApplication>

#include "shell/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Cookvault");
  if (!fctStartProgram(argc > 1 ? argv[1] : "")) return 0;
  return QApplication::exec();
}
