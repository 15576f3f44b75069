// The basket page "Zamówienia": the customer's open documents on the server in an HTML view, with
// the actions of its buttons (remove a position or a document, comment and description,
// availability, "Realizuj"). The page is rebuilt from the server after every change; the number of
// positions is offered to the main window for the badge beside "Zamówienia".
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/documents/basket_actions.h"
#include "core/documents/basket_tables.h"
#include "ui/product/ordering_context.h"
#include "ui/views/html_view.h"

namespace zunar::ui {

class TBasketPage : public QWidget, public documents::TBasketHost {
  Q_OBJECT
 public:
  TBasketPage(TOrderingContext& context, QWidget* parent = nullptr);

  views::HtmlView* HtmlViewer2;

  const documents::TBasketTables& tables() const { return tables_; }
  documents::TBasketBadge badge() const { return badge_; }
  // Completed loads (a page or not).
  int loadCount() const { return loads_; }

  // `WczytajBASKET`. A load asked for while one runs is not started twice.
  void LoadBasket() override;

  // TBasketHost.
  bool Question(const std::string& title, const std::string& text) override;
  void Information(const std::string& title, const std::string& text) override;
  void RememberFocus() override;
  void RestoreFocus() override;
  void ShowWaitWindow() override;
  void HideWaitWindow() override;
  void DisableMainWindow() override;
  void EnableAndRaiseMainWindow() override;
  bool ShowAvailability(const views::THTmlPage* page) override;
  std::optional<documents::TDescriptionEdit> EditDescription(const std::string& caption, const std::string& komentarz,
                                                             const std::string& opis) override;

 public slots:
  // `HtmlViewer2FormSubmit`.
  void formSubmitted(const QString& action, const zunar::views::HtmlFormFields& fields);

 signals:
  void badgeChanged(int count, bool bold);
  void basketLoaded();

 protected:
  // Showing the page loads the basket: it may have changed elsewhere since the last load.
  void showEvent(QShowEvent* event) override;

 private:
  TOrderingContext& context_;
  documents::TBasketTables tables_;
  documents::TBasketBadge badge_;
  QPointer<QWidget> focused_;
  int loads_ = 0;
  bool loading_ = false;
};

}  // namespace zunar::ui
