// Cookvault: a desktop recipe manager.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Cookvault");
  QMainWindow window;
  window.setWindowTitle("Cookvault Software ");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
