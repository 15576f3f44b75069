#include "ui/update/updater_window.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace zunar::update {

TForm13::TForm13(QWidget* parent) : QWidget(parent, Qt::Window), text_(new QLabel(this)) {
  setObjectName(QStringLiteral("Form13"));
  setWindowTitle(tr("Zunar aktualizacja"));
  resize(420, 120);
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(text_);
}

void TForm13::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The installation of a downloaded program is not part of the client yet: the window that was
  // asked to do it closes at once, and the updater copy ends.
  if (todo == QLatin1String("app")) QTimer::singleShot(0, this, &QWidget::close);
}

void TForm13::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

void TForm13::setText(const QString& text) { text_->setText(text); }

QString TForm13::text() const { return text_->text(); }

}  // namespace zunar::update
