#include "ui/app/about_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "ui/common/modal.h"

namespace zunar::app {

TForm24* Form24 = nullptr;

TForm24::TForm24(QWidget* parent)
    : BorderlessDialog(parent), Browser(new QWebEngineView(contentArea())),
      ExitButton(new QPushButton(tr("Wyjście"), contentArea())) {
  setObjectName(QStringLiteral("Form24"));
  setTitleCaption(tr(" O katalogu "));
  resize(640, 480);
  connect(ExitButton, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(8, 0, 8, 0);
  buttons->addStretch(1);
  buttons->addWidget(ExitButton);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(0, 0, 0, 8);
  layout->addWidget(Browser, 1);
  layout->addLayout(buttons);
}

}  // namespace zunar::app
