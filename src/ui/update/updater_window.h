// TForm13: the updater window that shows what the update is doing (the download of a new program,
// the installation of catalogue data). Here the frame: a caption and one status text.
#pragma once

#include <QWidget>

class QLabel;

namespace zunar::update {

class TForm13 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm13(QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const;

  QString todo;  // what the window does when shown: "app" installs a downloaded program

 signals:
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* text_;
};

}  // namespace zunar::update
