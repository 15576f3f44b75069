// TZamForm: the order dialog ("Zamówienie", tab " Rezerwacja towaru  "). Puts a quantity of the
// current offer product into the basket, or into a new reservation, through "/ZAM2/". Shows the
// product's prices and stock from the panel's last "/DOS2/" answer, the ordering warehouses, the
// quantity with the order multiple, the document kind when the account may choose it, and a
// resale-price calculator.
#pragma once

#include "core/product/order_dialog.h"
#include "ui/common/borderless_dialog.h"
#include "ui/product/ordering_context.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zunar::views {
class HtmlView;
}

namespace zunar::ui {

class TZamForm : public BorderlessDialog {
  Q_OBJECT
 public:
  TZamForm(TOrderingContext& context, const catalogue::OfferRow& row, QWidget* parent = nullptr);

  QComboBox* LISTA_MG;
  QDoubleSpinBox* ILOSC_EDIT;
  QLabel* label_JM;
  QLabel* Label_kr;
  QCheckBox* CheckBox1;  // "Nowa rezerwacja"
  QWidget* OpisPanel;
  QLineEdit* Edit_opis;
  QLabel* TypLabel;
  QComboBox* TYPDOK_LISTA;
  QComboBox* sw_typ;
  QSpinBox* SW_value;
  QLabel* c_n_dk;
  QLabel* c_b_dk;
  views::HtmlView* HtmlViewer1;
  QPushButton* OrderButton;   // "Zamów"
  QPushButton* CancelButton;  // "Anuluj"

  const product::TZamFormState& state() const { return state_; }
  // The product the dialog orders.
  const catalogue::OfferRow& product() const { return row_; }
  // Whether "/ZAM2/" was sent.
  bool sent() const { return sent_; }
  // The text of the last balloon hint at the quantity ("" when none showed).
  QString lastHint() const { return lastHint_; }
  // The message shown when the server did not take the order ("" when it did).
  QString lastRefusal() const { return lastRefusal_; }

  // `FormShow`: the information view, the warehouse list and the quantity field.
  void prepare();
  // `Calc_Cena`.
  void calcCena();
  // "Zamów".
  void confirm();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void quantityChanged(double value);

  TOrderingContext& context_;
  catalogue::OfferRow row_;
  product::TZamFormState state_;
  bool sent_ = false;
  QString lastHint_;
  QString lastRefusal_;
};

}  // namespace zunar::ui
