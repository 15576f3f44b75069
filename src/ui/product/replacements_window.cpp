#include "ui/product/replacements_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>

#include "core/app/log.h"
#include "core/views/view_action.h"
#include "ui/common/modal.h"

namespace zunar::ui {

TFormZAM::TFormZAM(QWidget* parent)
    : BorderlessDialog(parent), ZAM_HTML(views::CreateHtmlView(contentArea())),
      ExitButton(new QPushButton(tr("Wyjście"), contentArea())) {
  setObjectName(QStringLiteral("FormZAM"));
  setTitleCaption(tr(" Zamienniki   "));
  resize(900, 400);
  ZAM_HTML->setObjectName(QStringLiteral("ZAM_HTML"));
  ExitButton->setObjectName(QStringLiteral("ExitButton"));
  connect(ExitButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(ZAM_HTML, &views::HtmlView::formSubmitted, this,
          [this](const QString& action, const views::HtmlFormFields&) { formSubmitted(action); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ExitButton);
  buttons->addWidget(new QSizeGrip(contentArea()), 0, Qt::AlignBottom | Qt::AlignRight);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ZAM_HTML, 1);
  layout->addLayout(buttons);
}

void TFormZAM::setProductSymbol(const QString& symbol) { setWindowTitle(tr("Zamienniki towaru : ") + symbol); }

void TFormZAM::showEvent(QShowEvent* event) {
  action_ = Action::None;
  numer_.clear();
  BorderlessDialog::showEvent(event);
}

void TFormZAM::formSubmitted(const QString& action) {
  app::toLog(action.toStdString());
  const auto parsed = views::ParseAction(action.toStdString());
  if (!parsed) return;
  const std::string numer = parsed->Param(0);
  Action chosen = Action::None;
  if (parsed->command == "DO_SEL") chosen = Action::Select;
  if (parsed->command == "DO_ZAM") chosen = Action::Order;
  if (chosen == Action::None || !productKnown || !productKnown(numer)) return;
  action_ = chosen;
  numer_ = numer;
  done(mrOk);
}

}  // namespace zunar::ui
