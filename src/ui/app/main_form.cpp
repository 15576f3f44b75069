#include "ui/app/main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <utility>

#include "core/app/catalogue_age.h"
#include "core/app/config.h"
#include "core/app/dane.h"
#include "core/app/debug_log.h"
#include "core/app/file_version.h"
#include "core/app/local_clock.h"
#include "core/app/update_seam.h"
#include "core/connection/caption.h"
#include "core/connection/lenient_json.h"
#include "core/connection/login_flow.h"
#include "core/connection/version_check.h"
#include "core/update/data_install.h"
#include "platform/qt/keychain_credential_store.h"
#include "platform/qt/quit_on_signal.h"
#include "ui/app/about_window.h"
#include "ui/app/basket_badge.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/debug_window.h"
#include "ui/app/header_band.h"
#include "ui/app/language_window.h"
#include "ui/app/login_window.h"
#include "ui/app/message_box.h"
#include "ui/app/navigation_column.h"
#include "ui/app/start_page_browser.h"
#include "ui/common/main_window.h"
#include "ui/common/modal.h"
#include "ui/common/theme.h"
#include "ui/common/title_tab_bar.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/app/input_hold.h"
#include "ui/product/info_panel.h"
#include "ui/documents/basket_page.h"
#include "ui/common/event_wait.h"
#include "ui/update/updater_window.h"
#include "ui/tyres/tyre_windows.h"
#include "ui/vehicles/vehicle_windows.h"

namespace zunar::app {

TMainForm* MainForm = nullptr;

const char* const TMainForm::kMakerHome = "https://www.zunar.example/";
const char* const TMainForm::kMakerAbout = "https://www.zunar.example/o-katalogu/";

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The start-up build of the search indexes: one for the program, stopped when the main window
// closes and, at the latest, when the program ends.
TSearchIndexBuild& StartUpSearchIndexBuild() {
  static TSearchIndexBuild build;
  return build;
}

// The one-tab title bar of a content page. Unlike a dialog's bar it does not drag the window.
class PageTitleBar : public ui::TitleTabBar {
 public:
  PageTitleBar(const QString& caption, QWidget* parent) : TitleTabBar(parent) {
    setCaption(caption);
    tabBar()->setCursor(Qt::ArrowCursor);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

// An empty area where another part of the program puts its widget.
QWidget* MakeSlot(const QString& objectName, QWidget* parent) {
  auto* slot = new QWidget(parent);
  slot->setObjectName(objectName);
  slot->setProperty("pageSlot", true);
  slot->setAttribute(Qt::WA_StyledBackground);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return slot;
}

using ui::WaitProcessingEvents;

bool IsPolish(const Culture& culture) {
  return QString::fromStdString(culture.name).left(2).compare(QLatin1String("pl"), Qt::CaseInsensitive) == 0;
}

// The page "O katalogu" shows when the maker's page cannot be reached.
QString BuiltInAboutPage(const std::string& wersja) {
  const QString build =
      QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(LinkerTimestamp()), Qt::UTC)
          .toString(QStringLiteral("dd.MM.yyyy"));
  return QStringLiteral(
             "<html><head><meta charset=\"utf-8\"><title>Zunar2</title><style>"
             "body{font-family:'Segoe UI','DejaVu Sans',sans-serif;color:#1e2935;margin:28px;}"
             "h1{color:#24548a;font-size:22px;margin:0 0 6px 0;}"
             "p{font-size:13px;line-height:1.5;margin:4px 0;}"
             ".v{color:#5b6b7c;}"
             "</style></head><body><h1>Zunar2</h1><p>%1</p><p class=\"v\">%2 %3 (%4)</p></body></html>")
      .arg(TMainForm::tr("Katalog części samochodowych i zamówień hurtowni."), TMainForm::tr("Wersja"),
           Q(wersja).toHtmlEscaped(), build);
}

}  // namespace

TMainForm::TMainForm(const StartPaths& paths, std::unique_ptr<connection::CredentialStore> store,
                     QWidget* parent)
    : QMainWindow(parent), paths_(paths) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(tr("Katalog"));
  resize(kDesignWidth, kDesignHeight);
  ui::SetMainWindow(this);
  if (!MainConfig) MainConfig = TConfig::Create(paths_.Work("zunar2.cfg"));

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  zamTimer = new QTimer(this);
  zamTimer->setInterval(1000);
  connect(zamTimer, &QTimer::timeout, this, &TMainForm::zamTimerTimer);

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("MainClient"));
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildHeader(central);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  Navigation = new TNavigationColumn(central);
  BuildNavigation();
  pages_ = new QStackedWidget(central);
  pages_->setObjectName(QStringLiteral("Pages"));
  BuildPages();
  body->addWidget(Navigation);
  body->addWidget(pages_, 1);
  layout->addLayout(body, 1);
  setCentralWidget(central);
  BuildMenu();
  BuildStatusBar();
  ui::InstallVehicleWindows(*this);
  ui::InstallTyreWindow(*this);

  // Creation: the data's time until the database tells it, then the server settings and the
  // version check.
  dbdate = std::to_string(LocalClockSecondsNow());
  store_ = store ? std::move(store) : platform::MakeCredentialStore(*MainConfig, paths_.programFolder);
  const std::string password = connection::LoadPassword(*store_, *MainConfig, paths_.programFolder);
  connection::TVersionInfo version;
  const connection::TInitConfigResult init =
      connection::Init_Config(*MainConfig, password, connection.settings, version);
  remwersja = version.remwersja;
  rem_md5 = version.rem_md5;
  rem_sig = version.rem_sig;
  if (init.configured && init.version.failed) ShowReport(Q(init.version.message));
}

TMainForm::~TMainForm() {
  catalogue_.reset();  // its pages read the offer it owns
  if (MainForm == this) MainForm = nullptr;
}

// ---- building ---------------------------------------------------------------------------------

void TMainForm::BuildHeader(QWidget* parent) {
  auto* header = new THeaderBand(parent);
  header_ = header;
  header->setFixedHeight(kHeaderHeight);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto* browser = new TStartPageBrowser(header);
  browser->setObjectName(QStringLiteral("HeaderBrowser"));
  HeaderBrowser = browser;
  TecDocPicture = new THeaderPicture(header);
  TecDocPicture->setObjectName(QStringLiteral("TecDocPicture"));
  TecDocPicture->setFixedWidth(kTecDocWidth);
  TecDocPicture->setAlignment(Qt::AlignCenter);
  TecDocPicture->hide();
  Logo = new THeaderPicture(header);
  Logo->setObjectName(QStringLiteral("Logo"));
  Logo->setFixedWidth(kLogoWidth);
  Logo->setAlignment(Qt::AlignCenter);
  Logo->installEventFilter(this);

  if (QPixmap picture(Q(paths_.ProgramFile("img/tecdoc_inside.png"))); !picture.isNull()) {
    TecDocPicture->setPixmap(picture);
  }
  if (QPixmap logo(Q(paths_.ProgramFile("img/logo.png"))); !logo.isNull()) {
    Logo->setPixmap(logo);
    Logo->setCursor(Qt::PointingHandCursor);
  }

  row->addWidget(HeaderBrowser, 1);
  row->addStretch(1);
  row->addWidget(TecDocPicture);
  row->addWidget(Logo);
  header->setPlainWidth(kLogoWidth);
  parent->layout()->addWidget(header);
}

void TMainForm::BuildNavigation() {
  StartSection = Navigation->addSection(QStringLiteral("StartSection"), tr("Start"));
  StronaGlowna = StartSection->addEntry(QStringLiteral("StronaGlowna"), tr("Strona główna"));

  KatalogSection = Navigation->addSection(QStringLiteral("KatalogSection"), tr("Katalog"));
  KatalogTowarow = KatalogSection->addEntry(QStringLiteral("KatalogTowarow"), tr("Katalog towarów"));
  SzukajTowar = KatalogSection->addEntry(QStringLiteral("SzukajTowar"), tr("Szukaj towar"));
  GrupyTowarowe = KatalogSection->addEntry(QStringLiteral("GrupyTowarowe"), tr("Grupy towarowe"));
  WgPojazdow = KatalogSection->addEntry(QStringLiteral("WgPojazdow"), tr("Wg pojazdów"));
  KatalogOpon = KatalogSection->addEntry(QStringLiteral("KatalogOpon"), tr("Katalog opon"));
  Zamowienia = KatalogSection->addEntry(QStringLiteral("Zamowienia"), tr("Zamówienia"));
  BasketBadge = new TBasketBadge(Zamowienia);
  Zamowienia->setTrailingWidget(BasketBadge);

  TecDocSection = Navigation->addSection(QStringLiteral("TecDocSection"), tr("TecDoc"));
  TdPojazd = TecDocSection->addEntry(QStringLiteral("TdPojazd"), tr("Pojazd"));
  TdSymbol = TecDocSection->addEntry(QStringLiteral("TdSymbol"), tr("Symbol"));
  TecDocSection->hide();

  DokumentySection = Navigation->addSection(QStringLiteral("DokumentySection"), tr("Dokumenty"));
  Rezerwacje = DokumentySection->addEntry(QStringLiteral("Rezerwacje"), tr("Rezerwacje"));
  Asygnaty = DokumentySection->addEntry(QStringLiteral("Asygnaty"), tr("Asygnaty"));
  Faktury = DokumentySection->addEntry(QStringLiteral("Faktury"), tr("Faktury"));
  Rozrachunki = DokumentySection->addEntry(QStringLiteral("Rozrachunki"), tr("Rozrachunki"));
  Reklamacje = DokumentySection->addEntry(QStringLiteral("Reklamacje"), tr("Reklamacje"));
  GrupyDrzewo = DokumentySection->addEntry(QStringLiteral("GrupyDrzewo"), QString());
  GrupyDrzewo->hide();

  // Enabled by the account (authorisation).
  GrupyTowarowe->setEnabled(false);
  WgPojazdow->setEnabled(false);
  KatalogOpon->setEnabled(false);

  connect(StronaGlowna, &QPushButton::clicked, this, [this] { ShowPage(Page::Start); });
  connect(KatalogTowarow, &QPushButton::clicked, this, [this] { ShowPage(Page::Catalogue); });
  connect(SzukajTowar, &QPushButton::clicked, this,
          [this] { ShowCatalogueThen(SzukajTowar, hooks.showSearchWindow); });
  connect(GrupyTowarowe, &QPushButton::clicked, this,
          [this] { ShowCatalogueThen(GrupyTowarowe, hooks.showGroupFilter); });
  connect(WgPojazdow, &QPushButton::clicked, this, &TMainForm::WgPojazdowClick);
  connect(KatalogOpon, &QPushButton::clicked, this,
          [this] { ShowCatalogueThen(KatalogOpon, hooks.showTyreWindow); });
  connect(Zamowienia, &QPushButton::clicked, this, [this] { ShowPage(Page::Basket); });
  connect(TdPojazd, &QPushButton::clicked, this,
          [this] { ShowCatalogueThen(TdPojazd, hooks.showTdVehicleWindow, false); });
  connect(TdSymbol, &QPushButton::clicked, this,
          [this] { ShowCatalogueThen(TdSymbol, hooks.showTdNumberSearch, false); });
  connect(Rezerwacje, &QPushButton::clicked, this,
          [this] { DocumentEntryClick(DocumentTab::Reservations, hooks.WczytajREZ, false); });
  connect(Asygnaty, &QPushButton::clicked, this,
          [this] { DocumentEntryClick(DocumentTab::DeliveryNotes, hooks.WczytajDD, false); });
  connect(Faktury, &QPushButton::clicked, this,
          [this] { DocumentEntryClick(DocumentTab::Invoices, hooks.WczytajFAK, false); });
  connect(Rozrachunki, &QPushButton::clicked, this,
          [this] { DocumentEntryClick(DocumentTab::Settlements, hooks.WczytajROZ, true); });
  connect(Reklamacje, &QPushButton::clicked, this,
          [this] { DocumentEntryClick(DocumentTab::Complaints, hooks.WczytajREKL, true); });
  connect(GrupyDrzewo, &QPushButton::clicked, this, [this] {
    if (hooks.showGroupTree) hooks.showGroupTree();
  });
}

QWidget* TMainForm::MakePage(const QString& caption, QWidget** slot) {
  auto* page = new QWidget(pages_);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new PageTitleBar(caption, page));
  if (slot) {
    *slot = MakeSlot(QString(), page);
    layout->addWidget(*slot, 1);
  }
  pages_->addWidget(page);
  return page;
}

void TMainForm::BuildPages() {
  QWidget* startSlot = nullptr;
  startPage_ = MakePage(tr(" Strona główna "), &startSlot);
  startPage_->setObjectName(QStringLiteral("StartPage"));
  StartBrowser = new TStartPageBrowser(startSlot);
  StartBrowser->setObjectName(QStringLiteral("StartBrowser"));
  startSlot->layout()->addWidget(StartBrowser);

  // The catalogue page: the offer grid on the left, the information panel on the right.
  cataloguePage_ = new QWidget(pages_);
  cataloguePage_->setObjectName(QStringLiteral("CataloguePage"));
  auto* split = new QSplitter(Qt::Horizontal, cataloguePage_);
  split->setObjectName(QStringLiteral("CatalogueSplitter"));
  split->setChildrenCollapsible(false);
  auto* offerSide = new QWidget(split);
  auto* offerLayout = new QVBoxLayout(offerSide);
  offerLayout->setContentsMargins(0, 0, 0, 0);
  offerLayout->setSpacing(0);
  offerLayout->addWidget(new PageTitleBar(tr(" Katalog towarów "), offerSide));
  offerGridSlot_ = MakeSlot(QStringLiteral("OfferGridSlot"), offerSide);
  offerLayout->addWidget(offerGridSlot_, 1);
  auto* infoSide = new QWidget(split);
  auto* infoLayout = new QVBoxLayout(infoSide);
  infoLayout->setContentsMargins(0, 0, 0, 0);
  infoLayout->setSpacing(0);
  infoLayout->addWidget(new PageTitleBar(tr(" Informacje "), infoSide));
  informationPanelSlot_ = MakeSlot(QStringLiteral("InformationPanelSlot"), infoSide);
  informationPanelSlot_->layout()->setContentsMargins(4, 4, 4, 4);
  infoLayout->addWidget(informationPanelSlot_, 1);
  infoSide->setMinimumWidth(300);
  split->addWidget(offerSide);
  split->addWidget(infoSide);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  auto* catalogueLayout = new QVBoxLayout(cataloguePage_);
  catalogueLayout->setContentsMargins(0, 0, 0, 0);
  catalogueLayout->addWidget(split);
  pages_->addWidget(cataloguePage_);

  basketPage_ = MakePage(tr(" Zamówienia "), &basketSlot_);
  basketPage_->setObjectName(QStringLiteral("BasketPage"));
  basketSlot_->setObjectName(QStringLiteral("BasketSlot"));
  tecdocPage_ = MakePage(tr(" TecDoc "), nullptr);
  tecdocPage_->setObjectName(QStringLiteral("TecDocPage"));
  static_cast<QVBoxLayout*>(tecdocPage_->layout())->addStretch(1);

  // The documents page: one tab per document kind, switched by the navigation column.
  documentsPage_ = new QWidget(pages_);
  documentsPage_->setObjectName(QStringLiteral("DocumentsPage"));
  documentTabs_ = new QStackedWidget(documentsPage_);
  const QString captions[] = {tr("  Rezerwacje  "), tr("  Asygnaty  "), tr("  Faktury  "),
                              tr("  Rozrachunki  "), tr("  Reklamacje  ")};
  const char* names[] = {"ReservationsSlot", "DeliveryNotesSlot", "InvoicesSlot", "SettlementsSlot",
                         "ComplaintsSlot"};
  for (int i = 0; i < 5; ++i) {
    auto* tab = new QWidget(documentTabs_);
    auto* tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);
    tabLayout->addWidget(new PageTitleBar(captions[i], tab));
    documentSlots_[i] = MakeSlot(QLatin1String(names[i]), tab);
    tabLayout->addWidget(documentSlots_[i], 1);
    documentTabs_->addWidget(tab);
  }
  auto* documentsLayout = new QVBoxLayout(documentsPage_);
  documentsLayout->setContentsMargins(0, 0, 0, 0);
  documentsLayout->addWidget(documentTabs_);
  pages_->addWidget(documentsPage_);

  pages_->setCurrentWidget(startPage_);
}

void TMainForm::BuildMenu() {
  menuBar()->setObjectName(QStringLiteral("MainMenu"));
  Ustawienia = menuBar()->addMenu(tr("Ustawienia"));
  ParametryLokalne = Ustawienia->addAction(tr("Parametry lokalne"));
  ParametryLokalne->setVisible(false);
  AktualizacjaDanych = Ustawienia->addAction(tr("Aktualizacja danych"));
  Zmiedaneklienta1 = Ustawienia->addAction(tr("Zmień dane klienta"));
  ZmienJezyk = Ustawienia->addAction(tr("Zmień język programu"));
  ZmienJezyk->setVisible(false);
  OKatalogu = menuBar()->addAction(tr("O katalogu"));
  Koniec = menuBar()->addAction(tr("Koniec"));
  Koniec->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  addAction(Koniec);

  connect(ParametryLokalne, &QAction::triggered, this, [] {
    if (FormDebug) FormDebug->show();
  });
  connect(AktualizacjaDanych, &QAction::triggered, this, &TMainForm::AktualizacjaDanychClick);
  connect(Zmiedaneklienta1, &QAction::triggered, this, &TMainForm::Zmiedaneklienta1Click);
  connect(ZmienJezyk, &QAction::triggered, this, &TMainForm::ZmienJezykClick);
  connect(OKatalogu, &QAction::triggered, this, &TMainForm::OKataloguClick);
  connect(Koniec, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::BuildStatusBar() {
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  statusBar()->setFixedHeight(kStatusHeight);
  statusBar()->setSizeGripEnabled(false);
  VersionText = new QLabel(statusBar());
  VersionText->setObjectName(QStringLiteral("VersionText"));
  DataAgeLabel = new QLabel(statusBar());
  DataAgeLabel->setObjectName(QStringLiteral("DataAgeText"));
  statusBar()->addWidget(VersionText, 1);
  statusBar()->addPermanentWidget(DataAgeLabel);
}

// ---- showing and the opening sequence ---------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // The sequence waits for the server; it runs from the event loop, not inside this handler.
  QTimer::singleShot(0, this, &TMainForm::FormShow);
}

void TMainForm::FormShow() {
  HeaderBrowser->hide();
  // The pages' header band follows the fill colour of the window's tab bars.
  ui::SetHeaderBandColor(ui::TitleStripFillColour());
  Init_DB();
  if (!closing_) {
    ShowPage(Page::Start);
    UpdateCaption();
    Timer1->start();
  }
  emit opened();
}

void TMainForm::Init_DB() {
  if (!Dane) return;
  Dane->errorOPEN = false;
  if (!AuthoriseUser() || closing_) return;

  debug("OpenDBF:Start", true);
  Dane->SetAccountKey(connection::JsonText(Dane->kl_info_obj, "xorstr"));
  Dane->OpenTables();
  ShowPage(Page::Catalogue);
  debug("OpenDBF:Stop", true);
  if (Dane->errorOPEN) {
    FirstDataDownload();
    return;
  }
  // The offer grid shows the opened offer, sorted by "SYMBOL" from its first row.
  catalogue_ = TCatalogueSession::Open(*this);
  if (hooks.catalogueOpened) hooks.catalogueOpened();
  debug("OpenDBF:GetBasket", true);
  if (hooks.WczytajBASKET) {
    hooks.WczytajBASKET();
  } else if (catalogue_) {
    catalogue_->basketPage()->LoadBasket();
  }

  dbold = 0;
  dataAge_.clear();
  ReadCatalogueDatabase();
  DataAgeLabel->setText(Q(dataAge_));
}

bool TMainForm::AuthoriseUser() {
  const connection::TOpeningDecision decision =
      connection::AuthoriseAtOpening(*MainConfig, connection, *Dane);
  UpdateCaption();
  switch (decision.action) {
    case connection::OpeningAction::Continue:
      ApplySwitches(connection.switches);
      return true;
    case connection::OpeningAction::AskForClientData:
    case connection::OpeningAction::ShowLoginMessage:
      ShowLoginWindow(decision.loginText);
      break;
    case connection::OpeningAction::Close:
      break;
  }
  close();
  return false;
}

void TMainForm::ApplySwitches(const connection::TAccountSwitches& switches) {
  TecDocSection->setVisible(switches.tecdoc);
  TecDocPicture->setVisible(switches.tecdoc && !TecDocPicture->pixmap().isNull());
  header_->setPlainWidth(kLogoWidth + (TecDocPicture->isVisible() ? kTecDocWidth : 0));
  WgPojazdow->setEnabled(switches.wgPojazdow);
  GrupyTowarowe->setEnabled(switches.grupyTowarowe);
  ZmienJezyk->setVisible(switches.jezyki);
  KatalogOpon->setEnabled(switches.katalogOpon);
}

void TMainForm::ShowLoginWindow(const std::string& text) {
  std::unique_ptr<TForm10> own;
  TForm10* login = Form10;
  if (!login) {
    own = std::make_unique<TForm10>();
    login = own.get();
  }
  login->setMessage(Q(text));
  // The login window is the only one the user works with until it is closed.
  const QList<QPointer<QWidget>> disabled = ui::DisableProcessWindows(login);
  QEventLoop wait;
  connect(login, &TForm10::hidden, &wait, &QEventLoop::quit);
  login->show();
  login->raise();
  login->activateWindow();
  if (login->isVisible()) wait.exec();
  ui::EnableWindows(disabled);
}

void TMainForm::FirstDataDownload() {
  update::TForm13 window;
  window.setWindowTitle(tr("Zunar pobieranie danych"));
  window.show();
  window.raise();
  QCoreApplication::processEvents();
  window.setText(tr("Pobieranie baz proszę czekać."));
  AktualizacjaDanychClick();
  // A failed download says so; the next start tries again.
  window.setText(Updates().DownloadProgress().downloadFailed
                     ? tr("Pobieranie danych nie powiodło się. Uruchom ponownie program.")
                     : tr("Dane pobrano uruchom ponownie program."));
  window.repaint();
  WaitProcessingEvents(firstDownloadPauseMs);
  window.close();
  // The next start installs the data; the program ends without asking.
  closeWithoutQuestion_ = true;
  close();
}

QString TMainForm::TervinPath() const { return Q(paths_.Work("db/tervin.db3")); }

void TMainForm::ReadCatalogueDatabase() {
  const std::filesystem::path database = paths_.Work("db/tervin.db3");
  std::error_code ec;
  if (!std::filesystem::exists(database, ec)) return;
  // An empty or broken database leaves the offer usable; the user learns what will not work.
  if (const std::optional<std::string> problem = CatalogueDatabaseProblem(database)) {
    ShowReport(Q(*problem));
    return;
  }
  EnsureVehicleIndex(database);
  // A catalogue installed before the search indexes existed gets them once, on a worker: searches
  // meanwhile read every row, as they always did.
  StartUpSearchIndexBuild().Start(database);
  if (const auto age = ReadDataAge(database, LocalClockSecondsNow())) {
    dbdate = age->dbdate;
    dbold = age->dbold;
    dataAge_ = age->text;
  }
  const TTyreTables tyres = FindTyreTables(database);
  if (tyres.dic) {
    if (tyres.opony) Dane->opony = true;
    if (hooks.loadTyreDictionaries) hooks.loadTyreDictionaries();
  }
}

void TMainForm::Timer1Timer() {
  Timer1->stop();
  app::AfterWaits(this, [this] { StartPageDue(); });
}

void TMainForm::StartPageDue() {
  if (DataAgeWarningDue(dbold, dataAge_)) {
    // The message box shows the line break once (the text has always carried LF CR).
    ShowReport(Q(DataAgeWarning(dataAge_)).remove(QLatin1Char('\r')));
  }
  if (!StartBrowser) return;
  const bool account = Dane && !Dane->kl_info_obj.is_null();
  StartBrowser->Navigate(account ? Q(connection::JsonText(Dane->kl_info_obj, "start"))
                                 : QLatin1String(kMakerHome));
}

void TMainForm::OrderLater(const std::string& numer) {
  zamNumer_ = numer;
  zamTimer->start();
}

void TMainForm::zamTimerTimer() {
  zamTimer->stop();
  const std::string numer = std::exchange(zamNumer_, std::string());
  app::AfterWaits(this, [this, numer] { OrderDue(numer); });
}

void TMainForm::OrderDue(const std::string& numer) {
  if (hooks.orderButtonClick) {
    hooks.orderButtonClick();
  } else if (catalogue_ && numer.empty()) {
    catalogue_->cataloguePage()->InfoPanel->OrderButton->click();
  } else if (catalogue_ && ui::ReadyToOrder(ui::PositionOfferAndWait(catalogue_->cataloguePage(), numer, this))) {
    if (catalogue_) catalogue_->cataloguePage()->openOrderDialogFor(numer);
  }
}

// ---- caption, pages, badge --------------------------------------------------------------------

void TMainForm::UpdateCaption() {
  const bool updateRunning = !AktualizacjaDanych->isEnabled();
  const DataUpdateProgress progress = Updates().DownloadProgress();
  const std::string updateText =
      connection::UpdateProgressText(updateRunning, progress.downloadFailed, progress.suma, progress.rest);
  if (updateRunning) AktualizacjaDanych->setText(Q(updateText));
  const std::string firma = Dane ? Dane->nazwa_firmy : std::string("Zunar2");
  setWindowTitle(Q(connection::WindowCaption(firma, connection.danekl, updateText)));
  const std::time_t built = std::chrono::system_clock::to_time_t(LinkerTimestamp());
  VersionText->setText(Q(connection::StatusBarText(wersja, built, dbdate)));
}

void TMainForm::ShowPage(Page page) {
  QWidget* widgets[] = {startPage_, cataloguePage_, basketPage_, tecdocPage_, documentsPage_};
  pages_->setCurrentWidget(widgets[static_cast<int>(page)]);
  TNavEntry* entries[] = {StronaGlowna, KatalogTowarow, Zamowienia, nullptr,
                          DocumentEntry(currentDocumentTab())};
  Navigation->setCurrentEntry(entries[static_cast<int>(page)]);
}

TNavEntry* TMainForm::DocumentEntry(DocumentTab tab) const {
  TNavEntry* entries[] = {Rezerwacje, Asygnaty, Faktury, Rozrachunki, Reklamacje};
  return entries[static_cast<int>(tab)];
}

TMainForm::Page TMainForm::currentPage() const {
  QWidget* current = pages_->currentWidget();
  if (current == cataloguePage_) return Page::Catalogue;
  if (current == basketPage_) return Page::Basket;
  if (current == tecdocPage_) return Page::TecDoc;
  if (current == documentsPage_) return Page::Documents;
  return Page::Start;
}

void TMainForm::ShowDocumentTab(DocumentTab tab) {
  documentTabs_->setCurrentIndex(static_cast<int>(tab));
  if (currentPage() == Page::Documents) Navigation->setCurrentEntry(DocumentEntry(tab));
}

TMainForm::DocumentTab TMainForm::currentDocumentTab() const {
  return static_cast<DocumentTab>(documentTabs_->currentIndex());
}

QWidget* TMainForm::documentSlot(DocumentTab tab) const { return documentSlots_[static_cast<int>(tab)]; }

void TMainForm::setBasketCount(std::optional<int> count, bool bold) {
  BasketBadge->setCount(count);
  if (Zamowienia->property("bold").toBool() == bold) return;
  Zamowienia->setProperty("bold", bold);
  Zamowienia->style()->unpolish(Zamowienia);
  Zamowienia->style()->polish(Zamowienia);
}

QString TMainForm::dataAgeText() const { return DataAgeLabel->text(); }

bool TMainForm::closesWithoutQuestion() const { return closeWithoutQuestion_; }

// ---- navigation -------------------------------------------------------------------------------

void TMainForm::ShowCatalogueThen(TNavEntry* entry, const std::function<void()>& window, bool needsDatabase) {
  ShowPage(Page::Catalogue);
  Navigation->setCurrentEntry(entry);
  if (needsDatabase && !QFile::exists(TervinPath())) return;
  if (window) window();
}

void TMainForm::WgPojazdowClick() {
  ShowPage(Page::Catalogue);
  Navigation->setCurrentEntry(WgPojazdow);
  if (!QFile::exists(TervinPath())) return;
  const bool mmt = HasVehicleTable(paths_.Work("db/tervin.db3"));
  debug(std::string("mmt :=") + (mmt ? "1" : "0"));
  if (mmt && hooks.showVehicleTree) hooks.showVehicleTree();
}

void TMainForm::DocumentEntryClick(DocumentTab tab, const std::function<void()>& load, bool onlyWhenNew) {
  if (onlyWhenNew && currentPage() == Page::Documents && currentDocumentTab() == tab) return;
  ShowPage(Page::Documents);
  ShowDocumentTab(tab);
  if (load) load();
}

// ---- menu -------------------------------------------------------------------------------------

void TMainForm::AktualizacjaDanychClick() {
  // A download whose installation failed may be replaced by a new one.
  if (QFile::exists(Q(paths_.Program("download/done.txt"))) && !update::DataInstallationFailed(paths_)) {
    ShowReport(tr("Dane pobrane uruchom ponownie program."));
    return;
  }
  AktualizacjaDanych->setEnabled(false);
  UpdateCaption();
  Updates().DownloadDataUpdate(paths_);
  // Refreshed while the item is still disabled, so it keeps the final status as its caption.
  UpdateCaption();
  AktualizacjaDanych->setEnabled(true);
}

void TMainForm::Zmiedaneklienta1Click() {
  if (!connection::ForgetClientData(*store_, *MainConfig, paths_.programFolder)) {
    ShowReport(tr("Nie można usunąć danych klienta."));
    return;
  }
  ShowReport(tr("Dane klienta usunięte. Uruchom ponownie program."));
  close();
}

void TMainForm::ZmienJezykClick() {
  std::unique_ptr<TForm22> own;
  TForm22* window = Form22;
  if (!window) {
    own = std::make_unique<TForm22>();
    window = own.get();
  }
  ui::FormShowModal(window);
  const Culture* chosen = window->selectedCulture();
  if (!chosen) return;
  // The new language takes effect at the next start.
  if (IsPolish(*chosen)) {
    MainConfig->Delete(kCfgLangId);
  } else {
    MainConfig->PutInt(kCfgLangId, chosen->lcid);
  }
  std::string why;
  if (!MainConfig->WriteConfig(&why)) ShowReport(tr("Nie można zapisać pliku konfiguracji: %1.").arg(Q(why)));
}

void TMainForm::OKataloguClick() {
  std::unique_ptr<TForm24> own;
  TForm24* window = Form24;
  if (!window) {
    own = std::make_unique<TForm24>();
    window = own.get();
  }
  const QString fallback = BuiltInAboutPage(wersja);
  const QMetaObject::Connection unreachable =
      connect(window->Browser, &QWebEngineView::loadFinished, window, [window, fallback](bool ok) {
        if (!ok) window->Browser->setHtml(fallback);
      });
  window->Browser->load(QUrl(QLatin1String(kMakerAbout)));
  ui::FormShowModal(window);
  disconnect(unreachable);
}

void TMainForm::LogoClick() {
  if (Logo->pixmap().isNull()) return;
  const bool account = Dane && !Dane->kl_info_obj.is_null();
  const QUrl address(account ? Q(connection::JsonText(Dane->kl_info_obj, "home")).trimmed()
                             : QLatin1String(kMakerHome));
  // The address comes from the server: only a web page is handed to the system.
  if (TStartPageBrowser::IsWebAddress(address)) QDesktopServices::openUrl(address);
}

// ---- events -----------------------------------------------------------------------------------

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Logo && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    LogoClick();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::mousePressEvent(QMouseEvent* event) {
  // A click on the bare window background stops the start page.
  if (StartBrowser) StartBrowser->stop();
  QMainWindow::mousePressEvent(event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  const bool verified = Dane && connection::OperationSucceeded(Dane->kl_info_obj, "ATH");
  // Asked to end from outside (the updater, the system's shutdown): no one is there to answer.
  if (verified && !closeWithoutQuestion_ && !platform::TerminationRequested() &&
      !AskQuestion(tr("Czy zakończyć pracę programu ?"))) {
    event->ignore();
    return;
  }
  closing_ = true;
  StartUpSearchIndexBuild().Stop();
  Timer1->stop();
  zamTimer->stop();
  if (catalogue_) catalogue_->Close();
  if (Dane) Dane->CloseTables();
  if (StartBrowser) {
    StartBrowser->stop();
    StartBrowser->deleteLater();
    StartBrowser = nullptr;
  }
  QMainWindow::closeEvent(event);
  emit closed();
}

}  // namespace zunar::app
