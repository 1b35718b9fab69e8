#pragma once
// frmSplash: the logo and the version, closed by a click on the logo or its frame, or a key.
#include <QDialog>

class QLabel;

namespace nemoka::ui {

class SplashWindow : public QDialog {
  Q_OBJECT
 public:
  SplashWindow(const QString& app_dir, int twips_x, int twips_y, QWidget* parent = nullptr);

  QWidget* frame() const { return frame_; }
  QLabel* logo() const { return logo_; }
  QLabel* version() const { return version_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* frame_;
  QLabel* logo_;
  QLabel* version_;
};

}  // namespace nemoka::ui
