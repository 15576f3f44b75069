#include "ui/app/message_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "ui/common/modal.h"

namespace zunar::app {

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent)
    : BorderlessDialog(parent),
      KOM_TEXT(new QLabel(contentArea())),
      Button1(new QPushButton(tr("OK"), contentArea())),
      Button3(new QPushButton(tr("Tak"), contentArea())),
      Button2(new QPushButton(tr("Nie"), contentArea())) {
  setObjectName(QStringLiteral("Form5"));
  setTitleCaption(tr(" Komunikat "));
  resize(434, 177);
  setMinimumSize(300, 150);

  KOM_TEXT->setObjectName(QStringLiteral("KOM_TEXT"));
  KOM_TEXT->setAlignment(Qt::AlignCenter);
  KOM_TEXT->setWordWrap(true);
  KOM_TEXT->setTextFormat(Qt::PlainText);
  KOM_TEXT->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont f = KOM_TEXT->font();
  f.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(13);
  KOM_TEXT->setFont(f);
  KOM_TEXT->setStyleSheet(QStringLiteral("font-size: 13px;"));

  Button1->setObjectName(QStringLiteral("Button1"));
  Button3->setObjectName(QStringLiteral("Button3"));
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Button1, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(ui::mrYes); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(ui::mrNo); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button3);
  buttons->addWidget(Button2);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addWidget(KOM_TEXT, 1);
  layout->addLayout(buttons);
}

QString TForm5::InformationCaption() { return tr(" Informacja "); }

QString TForm5::QuestionCaption() { return tr(" Pytanie "); }

void TForm5::showEvent(QShowEvent* event) {
  Button1->setVisible(!tak_nie);
  Button3->setVisible(tak_nie);
  Button2->setVisible(tak_nie);
  (tak_nie ? Button3 : Button1)->setDefault(true);
  (tak_nie ? Button3 : Button1)->setFocus();
  BorderlessDialog::showEvent(event);
}

void TForm5::keyPressEvent(QKeyEvent* event) {
  // Esc closes a report; a question needs an answer.
  if (event->key() == Qt::Key_Escape) {
    if (!tak_nie) done(ui::mrOk);
    event->accept();
    return;
  }
  BorderlessDialog::keyPressEvent(event);
}

void TForm5::done(int result) {
  tak_nie = false;
  BorderlessDialog::done(result);
}

namespace {
// The program's box, or one made for this message where none exists (tests, early start-up).
template <class F>
auto WithBox(F&& use) {
  std::unique_ptr<TForm5> own;
  TForm5* box = Form5;
  if (!box) {
    own = std::make_unique<TForm5>();
    box = own.get();
  }
  return use(*box);
}
}  // namespace

void ShowReport(const QString& text) {
  WithBox([&](TForm5& box) {
    box.setTitleCaption(TForm5::InformationCaption());
    box.KOM_TEXT->setText(text);
    box.tak_nie = false;
    return ui::FormShowModal(&box);
  });
}

bool AskQuestion(const QString& text) {
  return WithBox([&](TForm5& box) {
    box.setTitleCaption(TForm5::QuestionCaption());
    box.KOM_TEXT->setText(text);
    box.tak_nie = true;
    return ui::FormShowModal(&box) == ui::mrYes;
  });
}

}  // namespace zunar::app
