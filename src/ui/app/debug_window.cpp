#include "ui/app/debug_window.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QThread>
#include <QVBoxLayout>

#include "platform/debug_sink.h"

namespace zunar::app {

TFormDebug* FormDebug = nullptr;

TFormDebug::TFormDebug(QWidget* parent) : QWidget(parent, Qt::Window), List(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("FormDebug"));
  setWindowTitle(QStringLiteral("FormDebug"));
  resize(640, 420);
  List->setObjectName(QStringLiteral("List"));
  List->setReadOnly(true);
  List->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPointSize(9);
  List->setFont(mono);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(List);
}

TFormDebug::~TFormDebug() {
  if (listening_) platform::SetDebugListener({});
}

void TFormDebug::insertMessage(const QString& mesg) {
  QString text = mesg;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QTextCursor cursor(List->document());
  cursor.movePosition(QTextCursor::Start);
  if (List->document()->isEmpty()) {
    cursor.insertText(text);
  } else {
    cursor.insertText(text + QLatin1Char('\n'));
  }
  List->moveCursor(QTextCursor::Start);
  List->viewport()->repaint();
}

void TFormDebug::listen() {
  listening_ = true;
  QPointer<TFormDebug> self(this);
  platform::SetDebugListener([self](const std::string& message) {
    const QString text = QString::fromStdString(message);
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
      if (self) self->insertMessage(text);
      return;
    }
    // Queued calls from one thread run in the order they were made.
    if (app) {
      QMetaObject::invokeMethod(app, [self, text] {
        if (self) self->insertMessage(text);
      }, Qt::QueuedConnection);
    }
  });
}

QStringList TFormDebug::lines() const {
  if (List->document()->isEmpty()) return {};
  return List->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace zunar::app
