// A main window with one label: the floor any Qt Widgets program starts from.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("minimal"));
  window.setCentralWidget(new QLabel(QStringLiteral("minimal")));
  window.resize(1024, 744);
  window.show();
  return app.exec();
}
