// TFormZAM: the replacements of the current product, an HTML view `ZAM_HTML` and "Wyjście". A row's
// "Wybierz" or "Zamów" closes the window when `productKnown` finds the replacement in the offer and
// leaves the choice in chosenAction() and chosenNumber(); a number the offer lacks leaves the window
// open. A grip in the bottom-right corner resizes the borderless window.
#pragma once

#include <functional>
#include <string>

#include "ui/common/borderless_dialog.h"
#include "ui/views/html_view.h"

class QPushButton;

namespace zunar::ui {

class TFormZAM : public BorderlessDialog {
  Q_OBJECT
 public:
  explicit TFormZAM(QWidget* parent = nullptr);

  views::HtmlView* ZAM_HTML;
  QPushButton* ExitButton;  // "Wyjście"

  // The caption "Zamienniki towaru : " + the product's symbol.
  void setProductSymbol(const QString& symbol);

  std::function<bool(const std::string& numer)> productKnown;

  enum class Action { None, Select, Order };
  Action chosenAction() const { return action_; }
  const std::string& chosenNumber() const { return numer_; }

 public slots:
  // A form submit of the view: "ACT:DO_SEL//" or "ACT:DO_ZAM//" + number + "//".
  void formSubmitted(const QString& action);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Action action_ = Action::None;
  std::string numer_;
};

}  // namespace zunar::ui
