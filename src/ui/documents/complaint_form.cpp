#include "ui/documents/complaint_form.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/common/modal.h"

namespace zunar::ui {
namespace {

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QDateEdit* DateEdit(QWidget* parent, const char* name) {
  auto* edit = new QDateEdit(QDate::currentDate(), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  edit->setCalendarPopup(true);
  return edit;
}

}  // namespace

TForm29::TForm29(QWidget* parent)
    : BorderlessDialog(parent), Pages(new QStackedWidget(contentArea())),
      CancelButton(new QPushButton(tr("Anuluj"), contentArea())), SendButton(nullptr) {
  setObjectName(QStringLiteral("Form29"));
  setTitleCaption(tr(" Reklamacja "));
  resize(760, 420);
  const QString captions[5] = {tr("Informacje o pojezdzie"), tr("Informacje o montażu"),
                               tr("Informacje o demontażu"), tr("Informacje o reklamacji"),
                               tr("Informacje o realizacji")};
  auto* side = new QVBoxLayout;
  for (int i = 0; i < 5; ++i) {
    PageButtons[i] = new QPushButton(captions[i], contentArea());
    PageButtons[i]->setObjectName(QStringLiteral("PageButton%1").arg(i));
    connect(PageButtons[i], &QPushButton::clicked, this, [this, i] { ShowPage(i); });
    side->addWidget(PageButtons[i]);
  }
  side->addStretch(1);

  // One page: a form of labelled fields and the "<" ">" buttons (and "Wyślij" on the last).
  auto addPage = [this](int index, const std::vector<std::pair<QString, QWidget*>>& fields) {
    auto* page = new QWidget(Pages);
    auto* form = new QFormLayout;
    for (const auto& [label, field] : fields) {
      field->setParent(page);
      form->addRow(label, field);
    }
    auto* nav = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("<"), page);
    auto* next = new QPushButton(QStringLiteral(">"), page);
    back->setObjectName(QStringLiteral("BackButton"));
    next->setObjectName(QStringLiteral("NextButton"));
    back->setEnabled(index > 0);
    next->setEnabled(index < 4);
    connect(back, &QPushButton::clicked, this, [this, index] { ShowPage(index - 1); });
    connect(next, &QPushButton::clicked, this, [this, index] { ShowPage(index + 1); });
    nav->addWidget(back);
    nav->addWidget(next);
    nav->addStretch(1);
    if (index == 4) {
      SendButton = new QPushButton(tr("Wyślij"), page);
      SendButton->setObjectName(QStringLiteral("SendButton"));
      connect(SendButton, &QPushButton::clicked, this, [this] { done(mrOk); });
      nav->addWidget(SendButton);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(nav);
    Pages->addWidget(page);
  };
  QWidget* a = contentArea();
  cardata_model = Edit(a, "cardata_model");
  cardata_vin = Edit(a, "cardata_vin");
  cardata_year = Edit(a, "cardata_year");
  cardata_nrrej = Edit(a, "cardata_nrrej");
  cardata_engnr = Edit(a, "cardata_engnr");
  cardata_capacity = Edit(a, "cardata_capacity");
  cardata_counter_before_assembly = Edit(a, "cardata_counter_before_assembly");
  cardata_counter_after_assembly = Edit(a, "cardata_counter_after_assembly");
  datamont = DateEdit(a, "datamont");
  datademont = DateEdit(a, "datademont");
  nrser = Edit(a, "nrser");
  ilosc = Edit(a, "ilosc");
  ilosc->setText(QStringLiteral("1"));
  opis = new QPlainTextEdit(a);
  opis->setObjectName(QStringLiteral("opis"));
  osr = new QComboBox(a);
  osr->setObjectName(QStringLiteral("osr"));
  osr->addItems({tr("Wymiana towaru"), tr("Zwrot gotówki")});
  fr = new QComboBox(a);
  fr->setObjectName(QStringLiteral("fr"));
  fr->addItems({tr("Odesłanie"), tr("Zezłomowanie")});

  addPage(0, {{tr("Model samochodu :"), cardata_model},
              {tr("Nr VIN :"), cardata_vin},
              {tr("Rok produkcji :"), cardata_year},
              {tr("Nr rejestracyjny :"), cardata_nrrej},
              {tr("Nr silnika :"), cardata_engnr},
              {tr("Pojemność silnika :"), cardata_capacity},
              {tr("Stan licznika w trakcie montażu :"), cardata_counter_before_assembly},
              {tr("Stan licznika w trakcie demontażu :"), cardata_counter_after_assembly}});
  addPage(1, {{tr("Data montażu (RRRR-MM-DD) :"), datamont}});
  addPage(2, {{tr("Data demontażu (RRRR-MM-DD) :"), datademont}});
  addPage(3, {{tr("Nr seryjny produktu :"), nrser},
              {tr("Ilość reklamowanego produktu :"), ilosc},
              {tr("Przyczyna reklamacji :"), opis}});
  addPage(4, {{tr(" Oczekiwany sposób realizacji : "), osr}, {tr(" Forma reklamacji : "), fr}});

  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  top->addWidget(CancelButton);
  auto* body = new QHBoxLayout;
  body->addLayout(side);
  body->addWidget(Pages, 1);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(8, 4, 8, 8);
  layout->addLayout(top);
  layout->addLayout(body, 1);
  ShowPage(0);
}

void TForm29::ShowPage(int index) {
  if (index < 0 || index > 4) return;
  Pages->setCurrentIndex(index);
  for (int i = 0; i < 5; ++i) {
    QFont font = PageButtons[i]->font();
    font.setBold(i == index);
    PageButtons[i]->setFont(font);
  }
}

void TForm29::showEvent(QShowEvent* event) {
  datamont->setDate(QDate::currentDate());
  datademont->setDate(QDate::currentDate());
  osr->setCurrentIndex(0);
  fr->setCurrentIndex(0);
  ShowPage(0);
  BorderlessDialog::showEvent(event);
}

documents::TComplaintForm TForm29::Values() const {
  documents::TComplaintForm f;
  f.cardata_model = cardata_model->text().toStdString();
  f.cardata_vin = cardata_vin->text().toStdString();
  f.cardata_year = cardata_year->text().toStdString();
  f.cardata_nrrej = cardata_nrrej->text().toStdString();
  f.cardata_engnr = cardata_engnr->text().toStdString();
  f.cardata_capacity = cardata_capacity->text().toStdString();
  f.cardata_counter_before_assembly = cardata_counter_before_assembly->text().toStdString();
  f.cardata_counter_after_assembly = cardata_counter_after_assembly->text().toStdString();
  f.datamont = datamont->date().toString(QStringLiteral("yyyyMMdd")).toStdString();
  f.datademont = datademont->date().toString(QStringLiteral("yyyyMMdd")).toStdString();
  f.nrser = nrser->text().toStdString();
  f.ilosc = ilosc->text().toStdString();
  f.opis = opis->toPlainText().toStdString();
  f.osr = osr->currentIndex();
  f.fr = fr->currentIndex();
  return f;
}

}  // namespace zunar::ui
