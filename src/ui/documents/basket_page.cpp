#include "ui/documents/basket_page.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/documents/basket_calls.h"
#include "core/views/color_roles.h"
#include "ui/app/availability_window.h"
#include "ui/app/message_box.h"
#include "ui/app/reservation_comment_window.h"
#include "ui/app/wait_window.h"
#include "ui/common/main_window.h"
#include "ui/common/modal.h"
#include "ui/views/html_page_loading.h"

namespace zunar::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TBasketPage::TBasketPage(TOrderingContext& context, QWidget* parent)
    : QWidget(parent), HtmlViewer2(views::CreateHtmlView(this)), context_(context) {
  setObjectName(QStringLiteral("BasketPage"));
  HtmlViewer2->setObjectName(QStringLiteral("HtmlViewer2"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(HtmlViewer2);
  connect(HtmlViewer2, &views::HtmlView::formSubmitted, this, &TBasketPage::formSubmitted);
}

void TBasketPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Not for a window coming back from the task bar; after the show, not inside it.
  if (!event->spontaneous()) QTimer::singleShot(0, this, [this] {
      if (isVisible()) LoadBasket();
    });
}

void TBasketPage::LoadBasket() {
  if (loading_) return;
  loading_ = true;
  ShowWaitWindow();
  documents::TBasketLoad load = documents::WczytajBASKET(*context_.settings, *context_.dane, tables_,
                                                         documents::OfferNameLookup(*context_.offer),
                                                         views::CurrentColorRoles());
  HideWaitWindow();
  if (load.page) views::LoadHtmlPage(*HtmlViewer2, load.page->page);
  badge_ = load.badge;
  ++loads_;
  loading_ = false;
  emit badgeChanged(static_cast<int>(badge_.count), badge_.bold);
  emit basketLoaded();
}

void TBasketPage::formSubmitted(const QString& action, const views::HtmlFormFields&) {
  documents::TBasketServerCalls calls(*context_.settings, *context_.dane);
  documents::HandleBasketAction(action.toStdString(), *this, calls);
}

bool TBasketPage::Question(const std::string&, const std::string& text) { return app::AskQuestion(Q(text)); }

void TBasketPage::Information(const std::string&, const std::string& text) { app::ShowReport(Q(text)); }

void TBasketPage::RememberFocus() { focused_ = QApplication::focusWidget(); }

void TBasketPage::RestoreFocus() {
  if (focused_ && focused_->isVisible()) focused_->setFocus();
}

void TBasketPage::ShowWaitWindow() {
  if (app::Form20 != nullptr) {
    app::Form20->doWait(window(), nullptr);
    app::Form20->raise();
  }
}

void TBasketPage::HideWaitWindow() {
  if (app::Form20 != nullptr) app::Form20->hide();
}

void TBasketPage::DisableMainWindow() { window()->setEnabled(false); }

void TBasketPage::EnableAndRaiseMainWindow() {
  window()->setEnabled(true);
  ui::RaiseUnlessModalShowing(window());
}

bool TBasketPage::ShowAvailability(const views::THTmlPage* page) {
  std::unique_ptr<app::TForm26> own;
  app::TForm26* form = app::Form26;
  if (form == nullptr) {
    own = std::make_unique<app::TForm26>();
    form = own.get();
  }
  form->HtmlViewer->clear();
  if (page != nullptr) {
    views::THTmlPage copy = *page;
    views::LoadHtmlPage(*form->HtmlViewer, copy);
  }
  return FormShowModal(form) == mrOk;
}

std::optional<documents::TDescriptionEdit> TBasketPage::EditDescription(const std::string& caption,
                                                                        const std::string& komentarz,
                                                                        const std::string& opis) {
  std::unique_ptr<app::TOPIS_KOM_FORM> own;
  app::TOPIS_KOM_FORM* form = app::OPIS_KOM_FORM;
  if (form == nullptr) {
    own = std::make_unique<app::TOPIS_KOM_FORM>();
    form = own.get();
  }
  form->setTitleCaption(Q(caption));
  form->Komentarz->setText(Q(komentarz));
  form->Opis->setPlainText(Q(opis));
  if (FormShowModal(form) != mrOk) return std::nullopt;
  return documents::TDescriptionEdit{form->Komentarz->text().toStdString(), form->Opis->toPlainText().toStdString()};
}

}  // namespace zunar::ui
