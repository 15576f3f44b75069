#include "ui/app/login_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/app/config.h"
#include "core/app/dane.h"
#include "core/connection/login_flow.h"
#include "ui/app/main_form.h"

namespace zunar::app {

TForm10* Form10 = nullptr;

namespace {

// Keeps the field's text in upper case as the user types.
void UpperCaseAsTyped(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
  });
}

}  // namespace

TForm10::TForm10(QWidget* parent)
    : BorderlessDialog(parent),
      Edit1(new QLineEdit(contentArea())),
      Edit2(new QLineEdit(contentArea())),
      Button1(new QPushButton(tr("Zapisz"), contentArea())),
      Memo1(new QPlainTextEdit(contentArea())),
      logo_(new QLabel(contentArea())) {
  setObjectName(QStringLiteral("Form10"));
  setTitleCaption(tr(" Logowanie "));
  titleBar()->setCloseButtonVisible(true);
  setMinimumWidth(380);

  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setEchoMode(QLineEdit::Password);
  UpperCaseAsTyped(Edit2);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setProperty("large", true);
  Button1->setDefault(true);
  Button1->setMinimumHeight(34);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setFixedHeight(58);
  logo_->setObjectName(QStringLiteral("LoginLogo"));
  const std::string logoFile = MainForm ? MainForm->paths().ProgramFile("img/logo.png") : "img/logo.png";
  const QPixmap logo(QString::fromStdString(logoFile));
  if (!logo.isNull()) logo_->setPixmap(logo);
  logo_->setVisible(!logo.isNull());
  connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
  connect(Edit2, &QLineEdit::returnPressed, this, &TForm10::Button1Click);

  auto* fields = new QFormLayout;
  fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fields->setHorizontalSpacing(10);
  fields->setVerticalSpacing(8);
  fields->addRow(tr("Numer klienta :"), Edit1);
  fields->addRow(tr("Hasło klienta :"), Edit2);

  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(20, 14, 20, 16);
  layout->setSpacing(10);
  layout->addWidget(logo_, 0, Qt::AlignHCenter);
  layout->addLayout(fields);
  layout->addWidget(Button1);
  layout->addWidget(Memo1);
  resize(420, sizeHint().height());
}

void TForm10::setMessage(const QString& text) { Memo1->setPlainText(text); }

QString TForm10::message() const { return Memo1->toPlainText(); }

void TForm10::Button1Click() {
  if (Button1->text() != tr("Zapisz")) {
    close();
    return;
  }
  if (!MainForm || !Dane || !MainConfig) return;
  Button1->setEnabled(false);
  const connection::TLoginResult result = connection::VerifyTypedClientData(
      Edit1->text().toStdString(), Edit2->text().toStdString(), MainForm->connection, *Dane, *MainConfig,
      MainForm->credentialStore(), MainForm->installationFolder());
  Button1->setEnabled(true);
  switch (result.outcome) {
    case connection::LoginOutcome::NothingTyped:
      return;
    case connection::LoginOutcome::Verified:
      Memo1->clear();
      Button1->setText(tr("Zakończ"));
      Button1->setFocus();
      setMessage(result.stored ? QString::fromStdString(result.message)
                               : tr("Nie można zapisać danych klienta."));
      return;
    case connection::LoginOutcome::Refused:
      Memo1->clear();
      Edit1->clear();
      Edit2->clear();
      setMessage(QString::fromStdString(result.message));
      Edit1->setFocus();
      return;
  }
}

void TForm10::hideEvent(QHideEvent* event) {
  BorderlessDialog::hideEvent(event);
  emit hidden();
}

}  // namespace zunar::app
