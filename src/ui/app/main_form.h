// TMainForm: the main window, the frame of the client. A header (logo, TecDoc picture, a browser
// band), the navigation column, a stack of content pages without visible tabs, the main menu and the
// status bar. Its creation reads the server settings and checks the server's version; when first
// shown it runs the opening sequence `Init_DB` (authorisation, the catalogue, the data age) and a
// second later `Timer1` (data-age warning, start page).
//
// The pages and windows of other parts of the program plug in through `hooks` and the page slots;
// an entry whose window is not there yet still shows its page and is enabled by its rule.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app/startup.h"
#include "core/connection/authorisation.h"
#include "core/connection/credential_store.h"

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;

namespace zunar::ui {
class TitleTabBar;
}

namespace zunar::app {

class TBasketBadge;
class TCatalogueSession;
class THeaderBand;
class TNavEntry;
class TNavSection;
class TNavigationColumn;
class TStartPageBrowser;

// What other parts of the program do for the main window. Where a function is empty the main
// window's own pages act (the basket page loads the basket, the information panel orders), or
// nothing happens (windows that are not part of the program yet).
struct TMainFormHooks {
  std::function<void()> catalogueOpened;       // the offer was opened: the offer grid shows it
  std::function<void()> WczytajBASKET;         // load the basket (after the catalogue opened)
  std::function<void()> loadTyreDictionaries;  // the tyre window's dictionaries from tervin.db3
  std::function<void()> showSearchWindow;      // TFORM_SZUKAJ
  std::function<void()> showGroupFilter;       // TFORM_GRUPY
  std::function<void()> showVehicleTree;       // TFormTREE
  std::function<void()> showTyreWindow;        // TFormOpony
  std::function<void()> showTdVehicleWindow;   // TTDFormpoj
  std::function<void()> showTdNumberSearch;    // TTDFormsearch
  std::function<void()> showGroupTree;         // TForm30, modally
  std::function<void()> WczytajREZ;            // reservations list
  std::function<void()> WczytajDD;             // delivery notes list
  std::function<void()> WczytajFAK;            // invoices of the selected month
  std::function<void()> WczytajROZ;            // settlements
  std::function<void()> WczytajREKL;           // reported complaints
  std::function<void()> orderButtonClick;      // the information panel's "Zamów towar" (zamTimer)
};

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // `store` keeps the password; by default the system's credential store, or the configuration
  // file where there is none. The creation handler runs here: it reads MainConfig and checks the
  // server's version.
  explicit TMainForm(const StartPaths& paths = StartPaths::Current(),
                     std::unique_ptr<connection::CredentialStore> store = nullptr, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Server settings (dbfd_*), tecdoc_url, the caption line danekl and the account's switches.
  connection::TMainFormConnection connection;
  std::string wersja, remwersja, rem_md5;
  std::string dbdate;  // time of the catalogue data, seconds since 1970
  int dbold = 0;       // age of the catalogue data in days, 0 when unknown

  TMainFormHooks hooks;

  static constexpr int kDesignWidth = 1350;
  static constexpr int kDesignHeight = 710;
  static constexpr int kHeaderHeight = 65;
  static constexpr int kStatusHeight = 25;
  static constexpr int kLogoWidth = 102;
  static constexpr int kTecDocWidth = 208;

  // Deployment values: the maker's home (start page and logo without an account) and the page of
  // "O katalogu".
  static const char* const kMakerHome;
  static const char* const kMakerAbout;

  enum class Page { Start, Catalogue, Basket, TecDoc, Documents };
  enum class DocumentTab { Reservations, DeliveryNotes, Invoices, Settlements, Complaints };

  connection::CredentialStore& credentialStore() { return *store_; }
  const std::string& installationFolder() const { return paths_.programFolder; }
  const StartPaths& paths() const { return paths_; }

  // The opening sequence (runs once when the window is first shown).
  void Init_DB();
  // Caption, status bar and the update menu item's caption.
  void UpdateCaption();

  void ShowPage(Page page);
  Page currentPage() const;
  void ShowDocumentTab(DocumentTab tab);
  DocumentTab currentDocumentTab() const;

  // The number of basket positions for the badge (nullopt while the basket table is not open),
  // and whether "Zamówienia" is written in bold (the basket holds positions).
  void setBasketCount(std::optional<int> count, bool bold = false);

  // The catalogue and basket pages of the session; nullptr until the catalogue has been opened
  // (or when its offer cannot be read).
  TCatalogueSession* catalogueSession() const { return catalogue_.get(); }

  // Where the offer grid and the information panel go (the catalogue page's two halves), and the
  // pages of the basket and the document tabs: each an empty widget with a vertical layout.
  QWidget* offerGridSlot() const { return offerGridSlot_; }
  QWidget* informationPanelSlot() const { return informationPanelSlot_; }
  QWidget* basketSlot() const { return basketSlot_; }
  QWidget* documentSlot(DocumentTab tab) const;

  // The data-age text of the status bar.
  QString dataAgeText() const;

  // Closing: after the first data download the window closes without the exit question.
  bool closesWithoutQuestion() const;

  // Pause after the first data download before the program ends (ms).
  int firstDownloadPauseMs = 12500;

  // Controls (named as the program's other parts refer to them).
  TNavigationColumn* Navigation;
  TNavSection* StartSection;
  TNavSection* KatalogSection;
  TNavSection* TecDocSection;
  TNavSection* DokumentySection;
  TNavEntry* StronaGlowna;
  TNavEntry* KatalogTowarow;
  TNavEntry* SzukajTowar;
  TNavEntry* GrupyTowarowe;
  TNavEntry* WgPojazdow;
  TNavEntry* KatalogOpon;
  TNavEntry* Zamowienia;
  TBasketBadge* BasketBadge;
  TNavEntry* TdPojazd;
  TNavEntry* TdSymbol;
  TNavEntry* Rezerwacje;
  TNavEntry* Asygnaty;
  TNavEntry* Faktury;
  TNavEntry* Rozrachunki;
  TNavEntry* Reklamacje;
  TNavEntry* GrupyDrzewo;  // the unlabelled entry of "Dokumenty"; never visible

  QMenu* Ustawienia;
  QAction* ParametryLokalne;
  QAction* AktualizacjaDanych;
  QAction* Zmiedaneklienta1;
  QAction* ZmienJezyk;
  QAction* OKatalogu;
  QAction* Koniec;

  QLabel* TecDocPicture;
  QLabel* Logo;
  QWidget* HeaderBrowser;
  TStartPageBrowser* StartBrowser;
  QLabel* VersionText;
  QLabel* DataAgeLabel;

  QTimer* Timer1;    // data-age warning and start page, once, 1000 ms after showing
  QTimer* zamTimer;  // deferred "Zamów towar", 1000 ms, started by the tyre and TecDoc windows

  // Starts zamTimer for this offer product: when it fires, the order dialog opens for exactly this
  // product (the offer is put back on it if the cursor has moved meanwhile).
  void OrderLater(const std::string& numer);

 signals:
  // The window has closed; the message loop ends.
  void closed();
  // The opening sequence has ended (whatever its outcome).
  void opened();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  bool AuthoriseUser();
  void ApplySwitches(const connection::TAccountSwitches& switches);
  void ShowLoginWindow(const std::string& text);
  void FirstDataDownload();
  void ReadCatalogueDatabase();
  void Timer1Timer();
  void zamTimerTimer();
  std::string zamNumer_;  // the product zamTimer orders ("" : whatever the panel shows)

  // Navigation and menu handlers.
  void ShowCatalogueThen(TNavEntry* entry, const std::function<void()>& window, bool needsDatabase = true);
  void WgPojazdowClick();
  void DocumentEntryClick(DocumentTab tab, const std::function<void()>& load, bool onlyWhenNew);
  void AktualizacjaDanychClick();
  void Zmiedaneklienta1Click();
  void ZmienJezykClick();
  void OKataloguClick();
  void LogoClick();

  QString TervinPath() const;
  TNavEntry* DocumentEntry(DocumentTab tab) const;
  void BuildHeader(QWidget* parent);
  void BuildNavigation();
  void BuildPages();
  void BuildMenu();
  void BuildStatusBar();
  QWidget* MakePage(const QString& caption, QWidget** slot);

  StartPaths paths_;
  THeaderBand* header_;
  std::unique_ptr<connection::CredentialStore> store_;
  std::unique_ptr<TCatalogueSession> catalogue_;
  QStackedWidget* pages_;
  QWidget* startPage_;
  QWidget* cataloguePage_;
  QWidget* basketPage_;
  QWidget* tecdocPage_;
  QWidget* documentsPage_;
  QStackedWidget* documentTabs_;
  QWidget* offerGridSlot_;
  QWidget* informationPanelSlot_;
  QWidget* basketSlot_;
  QWidget* documentSlots_[5] = {};
  bool shownOnce_ = false;
  bool closeWithoutQuestion_ = false;
  bool closing_ = false;
  std::string dataAge_;
  std::string logoAddress_;
};

extern TMainForm* MainForm;

}  // namespace zunar::app
