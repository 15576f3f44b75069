#include "ui/tyres/tyre_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/app/dane.h"
#include "core/app/debug_log.h"
#include "core/catalogue/xor_file.h"
#include "core/connection/lenient_json.h"
#include "core/product/product_calls.h"
#include "core/tyres/tyre_availability.h"
#include "core/tyres/tyre_pages.h"
#include "core/vehicles/td_offer_view.h"
#include "core/views/color_roles.h"
#include "ui/app/catalogue_session.h"
#include "ui/documents/basket_page.h"
#include "ui/app/main_form.h"
#include "ui/app/wait_call.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/product/info_panel.h"
#include "ui/tyres/tyre_label.h"
#include "ui/views/html_page_loading.h"

namespace zunar::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The search header picture: a tyre seen from the side.
QPixmap TyrePicture() {
  QPixmap pixmap(300, 90);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x30, 0x30, 0x30));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(45, 45), 40, 40);
  p.setBrush(QColor(0xC8, 0xCC, 0xD2));
  p.drawEllipse(QPointF(45, 45), 22, 22);
  p.setBrush(QColor(0x80, 0x86, 0x90));
  p.drawEllipse(QPointF(45, 45), 7, 7);
  p.setPen(QColor(0x24, 0x54, 0x8A));
  QFont f;
  f.setBold(true);
  f.setPixelSize(22);
  p.setFont(f);
  p.drawText(QRect(100, 0, 200, 90), Qt::AlignVCenter | Qt::AlignLeft, TFormOpony::tr("Katalog opon"));
  return pixmap;
}

}  // namespace

TFormOpony::TFormOpony(app::TMainForm& form) : BorderlessDialog(nullptr), form_(form) {
  setObjectName(QStringLiteral("FormOpony"));
  setTitleCaption(tr(" Katalog opon "));
  resize(1100, 640);
  setMinimumSize(900, 560);
  QWidget* area = contentArea();

  Picture = new QLabel(area);
  Picture->setPixmap(TyrePicture());
  const char* names[] = {"OPSZE", "OPPRO", "OPSRE", "OPTYP", "OPINO", "OPIPO", "SEZON"};
  const QString captions[] = {tr("Szerokość"), tr("Profil"), tr("Średnica"), tr("Typ"),
                              tr("Nośność"),   tr("Prędkosć"), tr("Sezon")};
  for (int i = 0; i < tyres::kTyreListCount; ++i) {
    Lists[i] = new QComboBox(area);
    Lists[i]->setObjectName(QLatin1String(names[i]));
    Lists[i]->addItem(captions[i]);
    Lists[i]->setMaxVisibleItems(16);
    connect(Lists[i], &QComboBox::currentIndexChanged, this, &TFormOpony::ListsChanged);
  }
  for (const char* code : tyres::kSeasonCodes) Lists[tyres::SEZON]->addItem(Q(tyres::SeasonName(code)));
  Szukaj = new QPushButton(tr("Szukaj"), area);
  Szukaj->setObjectName(QStringLiteral("Szukaj"));
  HtmlResults = views::CreateHtmlView(area);

  auto* lists = new QGridLayout;
  const int row1[] = {tyres::OPSZE, tyres::OPPRO, tyres::OPSRE, tyres::SEZON};
  const int row2[] = {tyres::OPTYP, tyres::OPINO, tyres::OPIPO};
  for (int c = 0; c < 4; ++c) lists->addWidget(Lists[row1[c]], 0, c);
  for (int c = 0; c < 3; ++c) lists->addWidget(Lists[row2[c]], 1, c);
  auto* left = new QVBoxLayout;
  left->addWidget(Picture);
  left->addLayout(lists);
  left->addWidget(Szukaj);
  left->addStretch(1);
  auto* leftPanel = new QWidget(area);
  leftPanel->setLayout(left);
  leftPanel->setFixedWidth(420);
  auto* layout = new QHBoxLayout(area);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(leftPanel);
  layout->addWidget(HtmlResults, 1);

  // The details cover the search below the tab bar.
  DetailsPanel = new QWidget(area);
  DetailsPanel->setObjectName(QStringLiteral("DetailsPanel"));
  DetailsPanel->setAutoFillBackground(true);
  Label = new TTyreLabel(DetailsPanel);
  HtmlDetails = views::CreateHtmlView(DetailsPanel);
  Cofnij = new QPushButton(tr("Cofnij"), DetailsPanel);
  Zdjecie = new QPushButton(tr("Zdjęcie"), DetailsPanel);
  ZamowTowar = new QPushButton(tr("Zamów towar"), DetailsPanel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Cofnij);
  buttons->addWidget(Zdjecie);
  buttons->addWidget(ZamowTowar);
  auto* right = new QVBoxLayout;
  right->addWidget(HtmlDetails, 1);
  right->addLayout(buttons);
  auto* details = new QHBoxLayout(DetailsPanel);
  details->addWidget(Label, 0, Qt::AlignTop);
  details->addLayout(right, 1);
  DetailsPanel->hide();

  connect(Szukaj, &QPushButton::clicked, this, &TFormOpony::Search);
  connect(HtmlResults, &views::HtmlView::formSubmitted, this, &TFormOpony::ResultsSubmit);
  connect(Cofnij, &QPushButton::clicked, this, &TFormOpony::HideDetails);
  connect(ZamowTowar, &QPushButton::clicked, this, [this] { OrderAndClose(detailsTowar_); });
  connect(Zdjecie, &QPushButton::clicked, this, &TFormOpony::ShowPhoto);
}

TFormOpony::~TFormOpony() = default;

void TFormOpony::initdic(const tyres::TTyreDictionaries& dictionaries) {
  for (int i = 0; i < tyres::SEZON; ++i) {
    QComboBox* list = Lists[i];
    const QSignalBlocker block(list);
    while (list->count() > 1) list->removeItem(1);
    for (const std::string& value : dictionaries[i]) list->addItem(Q(value));
    list->setCurrentIndex(0);
  }
}

void TFormOpony::showEvent(QShowEvent* event) {
  BorderlessDialog::showEvent(event);
  DetailsPanel->setGeometry(contentArea()->rect());
  Szukaj->setEnabled(false);
}

void TFormOpony::resizeEvent(QResizeEvent* event) {
  BorderlessDialog::resizeEvent(event);
  DetailsPanel->setGeometry(contentArea()->rect());
}

void TFormOpony::reject() {
  if (DetailsPanel->isVisible()) {
    HideDetails();
    return;
  }
  BorderlessDialog::reject();
}

tyres::TTyreCriteria TFormOpony::Criteria() const {
  tyres::TTyreCriteria criteria;
  for (int i = 0; i < tyres::kTyreListCount; ++i) {
    if (Lists[i]->currentIndex() > 0) criteria[i] = Lists[i]->currentText().toStdString();
  }
  // The season is searched by its code, whatever the language of its name.
  if (const int season = Lists[tyres::SEZON]->currentIndex(); season > 0)
    criteria[tyres::SEZON] = tyres::kSeasonCodes[season - 1];
  return criteria;
}

void TFormOpony::ListsChanged() { Szukaj->setEnabled(tyres::SearchEnabled(Criteria())); }

void TFormOpony::Search() {
  if (!app::Dane || !app::Dane->opony) return;
  const tyres::TTyreCriteria criteria = Criteria();
  if (!tyres::SearchEnabled(criteria)) return;

  const tyres::TTyreQuery query = tyres::BuildTyreQuery(criteria);
  const std::filesystem::path database = form_.paths().Work("db/tervin.db3");
  const std::filesystem::path dbdir = std::filesystem::path(form_.paths().programFolder) / "db";
  const std::string fieldKey =
      catalogue::XorKeyFromAccountText(connection::JsonText(app::Dane->kl_info_obj, "xorstr"));
  const connection::TServerSettings settings = form_.connection.settings;
  const std::string mglist = app::Dane->mglist;
  auto found = RunUnderWaitWindow<std::vector<tyres::TTyreHit>>(this, [=] {
    const std::vector<tyres::TTyreRow> rows = tyres::RunTyreQuery(database, query);
    app::debug(query.shown + " suma " + std::to_string(rows.size()));
    // A view of the offer of its own: the grid's belongs to the main thread.
    vehicles::TdOfferView offer(dbdir, fieldKey);
    std::vector<tyres::TTyreHit> hits =
        tyres::MatchOffer(rows, [&offer](const std::string& numer) { return offer.RecordOfNumer(numer); });
    std::vector<std::string> numbers;
    for (const tyres::TTyreHit& h : hits) numbers.push_back(h.numer);
    // The checks run on threads of their own; the user's cancel reaches them too.
    const connection::CancelFlag cancel = connection::CurrentCancelFlag();
    tyres::TTyreAvailability checks(std::move(numbers), [settings, mglist, cancel](const std::string& numer) {
      const connection::TCancelScope scope(cancel);
      return product::AsyncSqlCall_isornot(settings, mglist, numer);
    });
    while (!checks.Finished()) {
      if (cancel && cancel->load()) checks.Cancel();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::vector<bool> available = checks.Results();
    for (std::size_t i = 0; i < hits.size() && i < available.size(); ++i) hits[i].available = available[i];
    tyres::SortAvailableFirst(hits);
    return hits;
  });
  // A cancelled search shows nothing rather than the results of other criteria.
  hits_ = found ? std::move(*found) : std::vector<tyres::TTyreHit>();
  availabilityKnown_ = found.has_value();
  ShowResults();
}

void TFormOpony::ShowResults() {
  const std::string currency = app::Dane ? app::Dane->walutka : std::string();
  views::THTmlPage page =
      tyres::TyreResultsPage(hits_, app::Dane && app::Dane->czykatalogowe, currency, views::CurrentColorRoles());
  HtmlResults->clear();
  views::LoadHtmlPage(*HtmlResults, page);
}

void TFormOpony::ResultsSubmit(const QString& action, const views::HtmlFormFields& fields) {
  if (action != QLatin1String("BUTTONS")) return;
  const std::string uninum = views::FieldValue(fields, QStringLiteral("uninum")).toStdString();
  const std::string symbol = views::FieldValue(fields, QStringLiteral("symbol")).toStdString();
  if (views::HasField(fields, QStringLiteral("DO_z"))) {
    OrderAndClose(uninum);
  } else if (views::HasField(fields, QStringLiteral("DO_i"))) {
    ShowDetails(uninum, symbol);
  }
}

void TFormOpony::ShowDetails(const std::string& uninum, const std::string& symbol) {
  // Prices, stock and "Zamów towar" come only with the panel's answer for this very tyre.
  TCataloguePage* page = CataloguePageOf(form_);
  const TOfferHandOver handOver = PositionOfferAndWait(page, uninum, this);
  if (handOver.outcome == TOfferHandOver::kNoAnswer || handOver.outcome == TOfferHandOver::kStopped)
    ReadyToOrder(handOver);
  if (handOver.outcome == TOfferHandOver::kStopped) return;
  const bool answered = static_cast<bool>(handOver);
  QPushButton* photo = page ? page->InfoPanel->PhotoButton : nullptr;
  Zdjecie->setEnabled(answered && photo && photo->isEnabledTo(photo->window()));
  ZamowTowar->setEnabled(answered);
  // The row is read on a worker as the search is, so that a slow disk never stops the windows.
  const std::filesystem::path database = form_.paths().Work("db/tervin.db3");
  auto read = RunUnderWaitWindow<std::optional<tyres::TTyreDetails>>(
      this, [database, uninum] { return tyres::ReadTyreDetails(database, uninum); });
  if (!read || !*read) return;
  std::optional<tyres::TTyreDetails> tyre = std::move(*read);
  if (tyre->nazwa.empty()) {
    // A tyre without a name of its own goes by the offer's, as in the list.
    if (const auto row = SessionOfferLookup(page)(uninum)) tyre->nazwa = row->NAZWAUTF;
  }
  DetailsPanel->setGeometry(contentArea()->rect());
  DetailsPanel->show();
  DetailsPanel->raise();
  Label->setValues(Q(tyre->kep), Q(tyre->kpnmn), Q(tyre->kzht));

  app::TCatalogueSession* session = form_.catalogueSession();
  product::TNoLookups none;
  TOrderingContext* context = session ? &session->context() : nullptr;
  const product::TProductInfo* answer = answered && context ? &*context->panel.towar_info_obj2 : nullptr;
  int krotnosc = context ? context->panel.krotnosc : 1;
  views::THTmlPage html = tyres::TyreDetailsPage(
      *tyre, symbol, answer, context ? context->account : product::TPanelAccount{},
      context && context->lookups ? *context->lookups : static_cast<product::TProductLookups&>(none), krotnosc,
      views::CurrentColorRoles());
  if (context) context->panel.krotnosc = krotnosc;
  detailsTowar_ = tyre->towar;
  views::LoadHtmlPage(*HtmlDetails, html);
}

void TFormOpony::HideDetails() { DetailsPanel->hide(); }

void TFormOpony::OrderAndClose(const std::string& numer) {
  if (numer.empty() || !ReadyToOrder(PositionOfferAndWait(CataloguePageOf(form_), numer, this))) return;
  HideDetails();
  accept();
  form_.OrderLater(numer);
}

void TFormOpony::ShowPhoto() {
  if (detailsTowar_.empty() || !PositionOfferAndWait(CataloguePageOf(form_), detailsTowar_, this)) return;
  if (TCataloguePage* page = CataloguePageOf(form_)) page->InfoPanel->PhotoButton->click();
}

}  // namespace zunar::ui
