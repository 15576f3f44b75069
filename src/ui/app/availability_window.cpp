#include "ui/app/availability_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/modal.h"

namespace zunar::app {

TForm26* Form26 = nullptr;

TForm26::TForm26(QWidget* parent)
    : BorderlessDialog(parent), HtmlViewer(views::CreateHtmlView(contentArea())),
      CancelButton(new QPushButton(tr("Anuluj"), contentArea())),
      CarryOutButton(new QPushButton(tr("Realizuj"), contentArea())) {
  setObjectName(QStringLiteral("Form26"));
  setTitleCaption(tr(" Informacji o dostępności pozycji zamówienia "));
  setEscapeCloses(false);
  resize(720, 420);
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
  connect(CarryOutButton, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(8, 0, 8, 0);
  buttons->addStretch(1);
  buttons->addWidget(CancelButton);
  buttons->addWidget(CarryOutButton);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(0, 0, 0, 8);
  layout->addWidget(HtmlViewer, 1);
  layout->addLayout(buttons);
}

}  // namespace zunar::app
