// TFormDebug: the debug window, a running list of messages with the newest on top. Messages come
// from any thread through the core's debug sink; those of other threads are handed to the main
// thread in order, and every message is inserted whole (a message with line breaks stays one block).
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace zunar::app {

class TFormDebug : public QWidget {
  Q_OBJECT
 public:
  explicit TFormDebug(QWidget* parent = nullptr);
  ~TFormDebug() override;

  QPlainTextEdit* List;

  // Inserts `mesg` as the first line(s) of the list; call on the main thread.
  void insertMessage(const QString& mesg);

  // Makes this window the receiver of the core's debug messages (until it is destroyed).
  void listen();

  // The list's lines, top first.
  QStringList lines() const;

 private:
  bool listening_ = false;
};

// The debug window of the running program (created at start-up).
extern TFormDebug* FormDebug;

}  // namespace zunar::app
