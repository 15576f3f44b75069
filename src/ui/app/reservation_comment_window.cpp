#include "ui/app/reservation_comment_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/common/modal.h"

namespace zunar::app {

TOPIS_KOM_FORM* OPIS_KOM_FORM = nullptr;

TOPIS_KOM_FORM::TOPIS_KOM_FORM(QWidget* parent)
    : BorderlessDialog(parent), Komentarz(new QLineEdit(contentArea())),
      Opis(new QPlainTextEdit(contentArea())),
      CancelButton(new QPushButton(tr("Anuluj"), contentArea())),
      SaveButton(new QPushButton(tr("Zapisz"), contentArea())) {
  setObjectName(QStringLiteral("OPIS_KOM_FORM"));
  setTitleCaption(tr(" Komentarz i opis rezerwacji "));
  resize(460, 300);
  Komentarz->setObjectName(QStringLiteral("Komentarz"));
  Komentarz->setMaxLength(kCommentLength);
  Opis->setObjectName(QStringLiteral("Opis"));
  Opis->setTabChangesFocus(true);
  connect(Opis, &QPlainTextEdit::textChanged, this, &TOPIS_KOM_FORM::limitDescription);
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { done(ui::mrOk); });

  auto* fields = new QFormLayout;
  fields->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
  fields->addRow(new QLabel(tr("Komentarz :"), contentArea()), Komentarz);
  fields->addRow(new QLabel(tr("Opis :"), contentArea()), Opis);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CancelButton);
  buttons->addWidget(SaveButton);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(12, 12, 12, 10);
  layout->addLayout(fields, 1);
  layout->addLayout(buttons);
}

void TOPIS_KOM_FORM::limitDescription() {
  const QString text = Opis->toPlainText();
  if (text.size() <= kDescriptionLength) return;
  const QSignalBlocker block(Opis);
  QTextCursor cursor = Opis->textCursor();
  const int position = std::min<int>(cursor.position(), kDescriptionLength);
  Opis->setPlainText(text.left(kDescriptionLength));
  cursor = Opis->textCursor();
  cursor.setPosition(position);
  Opis->setTextCursor(cursor);
}

}  // namespace zunar::app
