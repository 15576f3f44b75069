#include "ui/product/zam_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "core/views/color_roles.h"
#include "platform/async_call.h"
#include "ui/app/message_box.h"
#include "ui/app/wait_window.h"
#include "ui/common/modal.h"
#include "ui/views/html_page_loading.h"
#include "ui/views/html_view.h"

namespace zunar::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Numbers on screen use "." and no thousands separator, whatever the system's locale.
QLocale ScreenNumberLocale() {
  QLocale locale = QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

QString ColourName(views::TColor colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF).name();
}

}  // namespace

TZamForm::TZamForm(TOrderingContext& context, const catalogue::OfferRow& row, QWidget* parent)
    : BorderlessDialog(parent), LISTA_MG(new QComboBox(contentArea())),
      ILOSC_EDIT(new QDoubleSpinBox(contentArea())), label_JM(new QLabel(QStringLiteral("szt"), contentArea())),
      Label_kr(new QLabel(contentArea())), CheckBox1(new QCheckBox(tr("Nowa rezerwacja"), contentArea())),
      OpisPanel(new QWidget(contentArea())), Edit_opis(new QLineEdit(OpisPanel)),
      TypLabel(new QLabel(tr("Typ:"), contentArea())), TYPDOK_LISTA(new QComboBox(contentArea())),
      sw_typ(new QComboBox(contentArea())), SW_value(new QSpinBox(contentArea())),
      c_n_dk(new QLabel(QStringLiteral("0.00"), contentArea())), c_b_dk(new QLabel(QStringLiteral("0.00"), contentArea())),
      HtmlViewer1(views::CreateHtmlView(contentArea())), OrderButton(new QPushButton(tr("Zamów"), contentArea())),
      CancelButton(new QPushButton(tr("Anuluj"), contentArea())), context_(context), row_(row),
      state_(product::TZamFormState{}) {
  setObjectName(QStringLiteral("ZamForm"));
  setTitleCaption(tr(" Rezerwacja towaru  "));
  setWindowTitle(tr("Zamówienie"));
  resize(620, 560);
  LISTA_MG->setObjectName(QStringLiteral("LISTA_MG"));
  ILOSC_EDIT->setObjectName(QStringLiteral("ILOSC_EDIT"));
  ILOSC_EDIT->setRange(0, 999999999);
  ILOSC_EDIT->setKeyboardTracking(false);  // the quantity rule runs once the number is complete
  ILOSC_EDIT->setButtonSymbols(QAbstractSpinBox::NoButtons);
  ILOSC_EDIT->setDecimals(2);
  ILOSC_EDIT->setLocale(ScreenNumberLocale());  // "1.00" whatever the system's locale
  ILOSC_EDIT->setValue(1);
  Label_kr->setObjectName(QStringLiteral("Label_kr"));
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Edit_opis->setObjectName(QStringLiteral("Edit_opis"));
  Edit_opis->setMaxLength(product::kOrderDescriptionMaxLength);
  TYPDOK_LISTA->setObjectName(QStringLiteral("TYPDOK_LISTA"));
  for (const std::string& item : product::DocumentKindItems()) TYPDOK_LISTA->addItem(Q(item));
  TYPDOK_LISTA->setCurrentIndex(-1);
  sw_typ->setObjectName(QStringLiteral("sw_typ"));
  sw_typ->addItems({tr("Marża"), tr("Narzut")});
  SW_value->setObjectName(QStringLiteral("SW_value"));
  SW_value->setLocale(ScreenNumberLocale());
  SW_value->setRange(-100000, 100000);
  SW_value->setValue(20);
  c_n_dk->setObjectName(QStringLiteral("c_n_dk"));
  c_b_dk->setObjectName(QStringLiteral("c_b_dk"));
  HtmlViewer1->setObjectName(QStringLiteral("HtmlViewer1"));
  OrderButton->setObjectName(QStringLiteral("OrderButton"));
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  OrderButton->setDefault(true);

  auto* opisLayout = new QHBoxLayout(OpisPanel);
  opisLayout->setContentsMargins(0, 0, 0, 0);
  opisLayout->addWidget(new QLabel(tr("Opis         :"), OpisPanel));
  opisLayout->addWidget(Edit_opis, 1);
  OpisPanel->setVisible(false);

  auto* fields = new QFormLayout;
  fields->addRow(tr("Magazyn"), LISTA_MG);
  auto* quantity = new QHBoxLayout;
  quantity->addWidget(ILOSC_EDIT, 1);
  quantity->addWidget(label_JM);
  quantity->addWidget(Label_kr);
  fields->addRow(tr("Ilość"), quantity);
  fields->addRow(TypLabel, TYPDOK_LISTA);

  auto* calc = new QGroupBox(tr(" Kalkulacja ceny dla klienta "), contentArea());
  auto* calcLayout = new QGridLayout(calc);
  auto* sale = new QLabel(tr(" Sprzedaż "), calc);
  const QString heading = QStringLiteral("background: %1;").arg(ColourName(views::CurrentColorRoles().buttonFace));
  sale->setStyleSheet(heading);
  calc->setStyleSheet(QStringLiteral("QGroupBox::title { %1 }").arg(heading));
  calcLayout->addWidget(sw_typ, 0, 0);
  calcLayout->addWidget(SW_value, 0, 1);
  calcLayout->addWidget(new QLabel(QStringLiteral(" % "), calc), 0, 2);
  calcLayout->addWidget(sale, 1, 0);
  calcLayout->addWidget(c_n_dk, 1, 1);
  calcLayout->addWidget(c_b_dk, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CancelButton);
  buttons->addWidget(OrderButton);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(HtmlViewer1, 1);
  layout->addLayout(fields);
  layout->addWidget(CheckBox1);
  layout->addWidget(OpisPanel);
  layout->addWidget(calc);
  layout->addLayout(buttons);

  connect(CheckBox1, &QCheckBox::toggled, OpisPanel, &QWidget::setVisible);
  connect(ILOSC_EDIT, &QDoubleSpinBox::valueChanged, this, &TZamForm::quantityChanged);
  connect(sw_typ, &QComboBox::currentIndexChanged, this, &TZamForm::calcCena);
  connect(SW_value, &QSpinBox::valueChanged, this, &TZamForm::calcCena);
  connect(OrderButton, &QPushButton::clicked, this, &TZamForm::confirm);
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
  prepare();
}

void TZamForm::prepare() {
  const bool chooseKind = context_.account.zamRodzDok;
  TypLabel->setVisible(chooseKind);
  TYPDOK_LISTA->setVisible(chooseKind);

  // Only the answer for this very product: one left from another product would show its prices
  // and let its multiple through.
  const product::TProductInfo* answer =
      context_.panel.towar_info_obj2 && context_.panel.AnswerIsFor(row_.NUMER) ? &*context_.panel.towar_info_obj2
                                                                               : nullptr;
  product::TOrderDialogView view = product::BuildOrderDialogView(row_, answer, context_.account, *context_.lookups,
                                                                 state_, views::CurrentColorRoles());
  state_ = view.state;
  views::LoadHtmlPage(*HtmlViewer1, view.page);
  {
    const QSignalBlocker block(ILOSC_EDIT);
    ILOSC_EDIT->setDecimals(std::clamp(state_.decimals, 0, 6));
  }
  label_JM->setText(Q(state_.label_JM));
  Label_kr->setText(Q(state_.Label_kr));
  // The quantity set before the multiple was known follows the rule of this product's multiple.
  quantityChanged(ILOSC_EDIT->value());

  LISTA_MG->setEnabled(false);
  LISTA_MG->clear();
  const std::vector<std::string> items =
      product::WarehouseItems(context_.account.mglist, state_.viewOnlymg, *context_.lookups);
  for (const std::string& item : items) {
    const product::TWarehouseItemColumns columns = product::SplitWarehouseItem(item);
    LISTA_MG->addItem(Q(columns.code) + QStringLiteral("\t") + Q(columns.name), Q(item));
  }
  LISTA_MG->setCurrentIndex(product::DefaultWarehouseItem(items, context_.account.md));
  LISTA_MG->setEnabled(true);
  ILOSC_EDIT->setFocus();
  ILOSC_EDIT->selectAll();
  calcCena();
}

void TZamForm::quantityChanged(double value) {
  const double ruled = product::ApplyQuantityRule(value, state_.krotka);
  if (ruled != value) {
    const QSignalBlocker block(ILOSC_EDIT);
    ILOSC_EDIT->setValue(ruled);
  }
  calcCena();
}

void TZamForm::calcCena() {
  const product::TCalcResult r = product::Calc_Cena(sw_typ->currentIndex(), SW_value->value(), state_.cena_n, state_.cena_vat);
  if (r.percentReset) {
    const QSignalBlocker block(SW_value);
    SW_value->setValue(static_cast<int>(r.percent));
  }
  if (!context_.account.czyceny) return;
  c_n_dk->setText(Q(product::CalcLabel(r.net, state_.walutka)));
  c_b_dk->setText(Q(product::CalcLabel(r.gross, state_.walutka)));
}

void TZamForm::confirm() {
  ILOSC_EDIT->interpretText();  // a number still being typed counts
  quantityChanged(ILOSC_EDIT->value());  // also when typing left the value as it was
  const double quantity = ILOSC_EDIT->value();
  if (const auto hint = product::MultipleHint(quantity, state_.krotka)) {
    lastHint_ = Q(product::MultipleHintTitle()) + QStringLiteral("\n") + Q(*hint);
    QToolTip::showText(ILOSC_EDIT->mapToGlobal(QPoint(0, ILOSC_EDIT->height())), lastHint_, ILOSC_EDIT, QRect(),
                       product::kMultipleHintMs);
    return;
  }
  if (LISTA_MG->currentIndex() < 0) return;
  product::TZamowOrder order;
  order.mg = LISTA_MG->currentData().toString().toStdString();
  order.isNew = CheckBox1->isChecked();
  order.kom = order.isNew ? Edit_opis->text().toStdString() : std::string();
  order.uni = row_.NUMER;
  order.ilosc = product::QuantityText(quantity, state_.decimals);
  order.typdok = product::TypDok(context_.account.zamRodzDok, TYPDOK_LISTA->currentIndex());

  if (app::Form20 != nullptr) app::Form20->doWait(this, nullptr);
  const connection::TServerSettings& settings = *context_.settings;
  app::TDane& dane = *context_.dane;
  const product::TZamowResult result = platform::RunCall<product::TZamowResult>(
      "zamow", [&] { return product::AsyncSqlCall_zamow(settings, dane, order); },
      product::TZamowResult{500, true, false, {}});
  if (app::Form20 != nullptr) app::Form20->hide();
  sent_ = true;
  // A refused order must not pass unseen: the basket is reloaded all the same.
  if (result.failed) {
    lastRefusal_ = tr("Nie udało się wysłać zamówienia do serwera.");
  } else if (result.refused) {
    lastRefusal_ = result.komunikat.empty() ? tr("Serwer nie przyjął zamówienia.") : Q(result.komunikat);
  }
  if (!lastRefusal_.isEmpty()) app::ShowReport(lastRefusal_);
  done(mrOk);
}

void TZamForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F7) {
    const int next = product::NextWarehouseItem(LISTA_MG->currentIndex(), LISTA_MG->count());
    if (next >= 0) LISTA_MG->setCurrentIndex(next);
    return;
  }
  BorderlessDialog::keyPressEvent(event);
}

}  // namespace zunar::ui
