#include "ui/app/stock_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/modal.h"

namespace zunar::app {

TForm23* Form23 = nullptr;

TForm23::TForm23(QWidget* parent)
    : BorderlessDialog(parent), HtmlViewer(views::CreateHtmlView(contentArea())),
      ExitButton(new QPushButton(tr("Wyjście"), contentArea())) {
  setObjectName(QStringLiteral("Form23"));
  setTitleCaption(tr(" Stany w magazynach "));
  titleBar()->setCloseButtonVisible(true);
  resize(520, 360);
  HtmlViewer->setDefaultFont(QStringLiteral("Segoe UI"), 12);
  connect(ExitButton, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ExitButton);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(0, 0, 0, 8);
  layout->addWidget(HtmlViewer, 1);
  buttons->setContentsMargins(8, 0, 8, 0);
  layout->addLayout(buttons);
}

}  // namespace zunar::app
