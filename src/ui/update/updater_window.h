// TForm13: the updater window. It shows what an update is doing (the download of a new program,
// the installation or first download of catalogue data) with a text and a progress bar; in the
// updater copy, shown with `todo` = "app", it installs the downloaded program (update_app).
#pragma once

#include <QWidget>

#include "core/app/startup.h"

class QLabel;
class QProgressBar;

namespace zunar::update {

class TForm13 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm13(QWidget* parent = nullptr);
  ~TForm13() override;

  void setText(const QString& text);
  QString text() const;

  QString todo;  // what the window does when shown: "app" installs a downloaded program
  app::StartPaths paths = app::StartPaths::Current();
  int waitRoundMs = 8000;  // the updater's rounds while the program still runs
  int failureShownMs = 5000;  // how long a failed installation's message stays

  QProgressBar* ProgressBar;

  // The updater window that exists now (the newest), or nullptr.
  static TForm13* Current();

  // The program update in the updater copy: waits for the program's end, unpacks program folder +
  // "update.zip" over the program folder, closes the window and starts the program again.
  void update_app();

 signals:
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* text_;
  bool started_ = false;
};

}  // namespace zunar::update
