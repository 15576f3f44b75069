/*
 * Implements the TecDoc article card: a picture with a left HTML page, and a right HTML page
 * switched by four buttons, each fetching TecDoc tables through the session under a wait window
 * and building a page from them. refreshInfo must run first: it stores the article's keys and the
 * calling window, fetches the picture list, builds the left page with offer prices only when the
 * stored answer belongs to this product, and fetches the first picture. Pictures and documents
 * both go through fetchFile, which downloads into the session's temp folder and either shows the
 * picture or opens the document with the system. Form submissions from the two pages start
 * picture, document, model and set-element actions.
 */
#include "ui/product/item_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

#include "core/app/debug_log.h"
#include "core/app/log.h"
#include "core/connection/binary_get.h"
#include "core/vehicles/td_item_pages.h"
#include "core/vehicles/td_offer_view.h"
#include "core/vehicles/td_text.h"
#include "core/views/color_roles.h"
#include "platform/code_page.h"
#include "ui/app/message_box.h"
#include "ui/app/wait_call.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/common/modal.h"
#include "ui/product/photo_enlarged_window.h"
#include "ui/views/html_page_loading.h"

namespace zunar::ui {

namespace {

std::string S(const QString& text) { return text.toStdString(); }

QPushButton* ItemButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// Removes every file of the temp folder (pictures and documents are fetched anew each time).
void EmptyFolder(const std::filesystem::path& dir) {
  // All errors go into ec and are ignored: a missing folder is created, an unreadable one just
  // yields no entries, and subfolders are left alone.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

TFormItem::TFormItem(const TTdSession& session, QWidget* parent)
    : QWidget(parent),
      Image(new QLabel(this)),
      HtmlViewer1(views::CreateHtmlView(this)),
      HtmlViewer2(views::CreateHtmlView(this)),
      Button_INFO(ItemButton(tr("Informacje"), "Button_INFO", this)),
      Button_OES(ItemButton(tr("Numery OES"), "Button_OES", this)),
      Button_ZAST(ItemButton(tr("Zastosowania"), "Button_ZAST", this)),
      Button_HANDEL(ItemButton(tr("Numery handlowe"), "Button_HANDEL", this)),
      Button_ZAM(ItemButton(tr("Zamów towar"), "Button_ZAM", this)),
      session_(session) {
  setObjectName(QStringLiteral("FormItem"));
  setAutoFillBackground(true);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setAlignment(Qt::AlignCenter);
  Image->setMinimumSize(200, 150);
  Image->setStyleSheet(QStringLiteral("background: white; border: 1px solid #d3d7df;"));
  HtmlViewer1->setObjectName(QStringLiteral("HtmlViewer1"));
  // A web view asks for no room of its own; in a short card the layout would squeeze the left
  // page (and its picture and document buttons) to nothing before the picture.
  HtmlViewer1->setMinimumHeight(150);
  HtmlViewer2->setObjectName(QStringLiteral("HtmlViewer2"));

  auto* left = new QVBoxLayout;
  left->addWidget(Image, 2);
  left->addWidget(HtmlViewer1, 3);
  left->addWidget(Button_ZAM);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Button_INFO, Button_OES, Button_ZAST, Button_HANDEL}) buttons->addWidget(b);
  auto* right = new QVBoxLayout;
  right->addLayout(buttons);
  right->addWidget(HtmlViewer2, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  // Left column (picture above the left page, 2:3 in height) and right column share the width 2:3.
  layout->addLayout(left, 2);
  layout->addLayout(right, 3);

  connect(Button_INFO, &QPushButton::clicked, this, &TFormItem::infoClick);
  connect(Button_OES, &QPushButton::clicked, this, &TFormItem::oesClick);
  connect(Button_ZAST, &QPushButton::clicked, this, &TFormItem::zastClick);
  connect(Button_HANDEL, &QPushButton::clicked, this, &TFormItem::handelClick);
  connect(Button_ZAM, &QPushButton::clicked, this, &TFormItem::orderClick);
  connect(HtmlViewer1, &views::HtmlView::formSubmitted, this, &TFormItem::leftSubmitted);
  connect(HtmlViewer2, &views::HtmlView::formSubmitted, this, &TFormItem::rightSubmitted);
  for (views::HtmlView* view : {HtmlViewer1, HtmlViewer2}) {
    auto* copy = new QAction(tr("Kopiuj"), view);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The view is captured by value, so each view's Copy action copies that view's own selection.
    connect(copy, &QAction::triggered, this, [this, view] { copyFrom(view); });
    view->addAction(copy);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
}

// The page hands the article number over as UTF-8; the service gets it in the bytes it sent it
// in, as the parts list sends it.
std::string TFormItem::articleKey() const { return vehicles::TdArticleKey(dlnr_, platform::Utf8ToAnsi(artnr_)); }

void TFormItem::copyFrom(views::HtmlView* view) {
  const QString text = view->selectedText();
  view->copySelection();
  app::toLog("Copy:" + S(text));
}

void TFormItem::refreshInfo(QWidget* sender, const std::string& uninum, const std::string& dlnr,
                            const std::string& artnr, const std::string& nazwa, const std::string& producent,
                            const std::string& tdtyp, const std::string& CTI) {
  // parent_form is the window the waits run over and which fetchFile re-enables and raises; as a
  // QPointer it reads null once that window is gone.
  parent_form = sender;
  uninum_ = uninum;
  dlnr_ = dlnr;
  artnr_ = artnr;
  typ_ = tdtyp;
  CarTypeIndex_ = CTI;
  // The previous article's picture, picture list and right page are cleared before any fetch, so a
  // failed fetch shows none of them.
  picture_ = QPixmap();
  Image->clear();
  picturestable.reset();
  HtmlViewer2->clear();

  const std::string key = articleKey();
  vehicles::TTDOnLineTable pictures = RunWithWaitWindow<vehicles::TTDOnLineTable>(
      sender, [session = session_, key] { return session.Fetch("/TD/info/fotki/" + key); });
  // A failed service is told once, by the information page that the card fetches next.
  if (pictures.LastResult() && pictures.RowCount() > 0) picturestable = std::move(pictures);

  // Prices and "Zamów towar" only with the answer for this very product.
  const product::TProductInfo* answer = uninum.empty() ? nullptr : session_.StoredAnswerFor(uninum);
  // A stored answer without hasId counts as not in the offer: no prices on the page and the order
  // button disabled.
  const bool inOffer = answer != nullptr && answer->hasId;
  const vehicles::TdItemArticle article{artnr, dlnr, nazwa, producent};
  views::THTmlPage page = vehicles::BuildItemLeftPage(
      article, inOffer ? answer : nullptr, session_.ordering->account, *session_.ordering->lookups,
      picturestable ? &*picturestable : nullptr, views::CurrentColorRoles());
  views::LoadHtmlPage(*HtmlViewer1, page);
  Button_ZAM->setEnabled(inOffer);

  // Only the first row's picture is fetched automatically; its first two fields are passed as the
  // file name and type.
  if (picturestable) {
    picturestable->MoveFirst();
    fetchFile(vehicles::TdUtf(picturestable->FieldAsString(0)), vehicles::TdUtf(picturestable->FieldAsString(1)), dlnr_);
  }
}

void TFormItem::leftSubmitted(const QString& action, const views::HtmlFormFields& fields) {
  // Both actions share fetchFile, which decides from the type field, not the action name, whether
  // to show or open the file.
  if (action == QLatin1String("GET_FOTO") || action == QLatin1String("GET_PDF")) {
    fetchFile(S(views::FieldValue(fields, QStringLiteral("plik"))), S(views::FieldValue(fields, QStringLiteral("typ"))),
              S(views::FieldValue(fields, QStringLiteral("dlnr"))));
  }
}

void TFormItem::fetchFile(const std::string& plik, const std::string& typ, const std::string& dlnr) {
  // Kept so an Esc during the download can put the earlier picture back.
  const QPixmap shownBefore = picture_;
  picture_ = QPixmap();
  Image->clear();
  // The temp folder is emptied before every download, so at most the newly fetched file is left in
  // it afterwards.
  EmptyFolder(session_.tempDir);
  const bool isPicture = vehicles::TdIsPicture(typ);
  const std::filesystem::path target = vehicles::TdMediaLocalPath(session_.tempDir, plik, isPicture);
  const std::string url = vehicles::TdMediaUrl(session_.mediaBase(), typ, dlnr, plik);
  app::debug(url);  // without the credentials
  std::string withCredentials = url;
  const auto scheme = url.find("://");
  // When the address has a scheme and a user is set, the percent-encoded user and password are put
  // right after "://" as user:pass@; otherwise the address is used as is.
  if (scheme != std::string::npos && !session_.mediaUser.empty()) {
    withCredentials = url.substr(0, scheme + 3) + vehicles::PercentEncodedPiece(session_.mediaUser) + ":" +
                      vehicles::PercentEncodedPiece(session_.mediaPass) + "@" + url.substr(scheme + 3);
  }
  // The download timeout comes from the ordering settings' dbfd_tout.
  const int timeout = session_.ordering->settings->dbfd_tout;
  // Only a 2xx answer is the file: the body of a refusal must not be opened as a document.
  const auto fetched = RunUnderWaitWindow<connection::TBinaryGetResult>(parent_form, [withCredentials, target, timeout] {
    try {
      return connection::BinaryGet(withCredentials, target.string(), timeout, std::nullopt, true);
    } catch (const std::exception&) {
      return connection::TBinaryGetResult{};  // a failure, told as one, not taken for Esc
    }
  });
  std::error_code ec;
  // A failed download leaves no file, so its presence is checked before use.
  const bool exists = std::filesystem::is_regular_file(target, ec);
  // An empty result means the user pressed Esc on the spinner.
  if (!fetched) {
    // Esc on the spinner: the user stopped it, nothing failed; the picture shown before stays.
    picture_ = shownBefore;
    showPicture();
  } else if (isPicture) {
    // A picture is read into memory, shown, then its file removed; a document's file is kept for
    // the external viewer.
    if (exists && picture_.load(QString::fromStdString(target.string()))) {
      showPicture();
      std::filesystem::remove(target, ec);
    } else {
      ++downloadErrors_;
      app::ShowReport(tr("Błąd pobierania."));
    }
  } else if (exists) {
    lastDocument_ = QString::fromStdString(target.string());
    app::debug("PDF: " + target.string());
    // The document opens in the system's default application for its type; its path stays in
    // lastDocument_.
    QDesktopServices::openUrl(QUrl::fromLocalFile(lastDocument_));
  } else {
    ++downloadErrors_;
    app::ShowReport(tr("Błąd pobierania."));
  }
  // Runs after every outcome, Esc and errors included.
  if (parent_form) {
    parent_form->setEnabled(true);
    parent_form->raise();
  }
}

void TFormItem::showPicture() {
  if (picture_.isNull()) {
    Image->clear();
    return;
  }
  // Scaling always starts from the stored full picture, so repeated resizes do not blur it.
  Image->setPixmap(picture_.scaled(Image->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFormItem::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  showPicture();
}

void TFormItem::mouseDoubleClickEvent(QMouseEvent* event) {
  // Only a double-click inside the picture area, with a picture present, opens the enlarged view.
  if (picture_.isNull() || !Image->geometry().contains(event->pos())) return;
  // Without a parent widget: the modal helper disables the other windows, and a child window of
  // one of them would be disabled with it (Esc would not close it).
  TFormPhoto_View view(picture_);
  // The enlarged view lives on the stack, so this waits until it is closed.
  FormShowModal(&view);
}

void TFormItem::infoClick() {
  const std::string key = articleKey();
  // CarTypeIndex_ "0" maps to kind 0 and "1" to kind 1; any other value, or an empty type, fetches
  // no vehicle criteria and vehicleKryteria stays empty.
  const std::string vehiclePath =
      (CarTypeIndex_ == "0" || CarTypeIndex_ == "1") && !typ_.empty()
          ? std::string("/TD/mmt/") + vehicles::TdKindPath(CarTypeIndex_ == "0" ? 0 : 1) + "/part/kryteria/" +
                typ_ + "/" + key
          : std::string();
  vehicles::TdItemInfoTables tables = RunWithWaitWindow<vehicles::TdItemInfoTables>(
      parent_form, [session = session_, key, vehiclePath] {
        // The six article tables are fetched one after another under a single wait window.
        vehicles::TdItemInfoTables t{session.Fetch("/TD/info/numerEAN/" + key), session.Fetch("/TD/info/package/" + key),
                                     session.Fetch("/TD/info/supersend/" + key), session.Fetch("/TD/info/zestaw/" + key),
                                     session.Fetch("/TD/info/wzestaw/" + key), session.Fetch("/TD/info/kryteria/" + key),
                                     std::nullopt};
        if (!vehiclePath.empty()) t.vehicleKryteria = session.Fetch(vehiclePath);
        return t;
      });
  // One notice covers any unavailable table.
  TellIfTecdocUnavailable(tables.AnyUnavailable());
  vehicles::TdOfferView offer(session_.dbdir, session_.fieldKey);
  const std::string dlnr = dlnr_;
  // Looks up an article number of the same supplier in the offer and returns its NUMER, or nothing
  // when the offer lacks it; the page builder uses it for the information page.
  auto find = [&offer, dlnr](const std::string& artnr) -> std::optional<std::string> {
    auto row = offer.Find(dlnr, artnr);
    if (!row) return std::nullopt;
    return row->NUMER;
  };
  views::THTmlPage page = vehicles::BuildItemInfoPage(tables, find, views::CurrentColorRoles());
  views::LoadHtmlPage(*HtmlViewer2, page);
}

void TFormItem::oesClick() {
  const std::string key = articleKey();
  auto table = RunWithWaitWindow<vehicles::TTDOnLineTable>(
      parent_form, [session = session_, key] { return session.Fetch("/TD/info/wykazOE/" + key); });
  TellIfTecdocUnavailable(table.Unavailable());
  views::THTmlPage page = vehicles::BuildItemOePage(table, views::CurrentColorRoles());
  views::LoadHtmlPage(*HtmlViewer2, page);
}

void TFormItem::handelClick() {
  const std::string key = articleKey();
  auto table = RunWithWaitWindow<vehicles::TTDOnLineTable>(
      parent_form, [session = session_, key] { return session.Fetch("/TD/info/wykazTrade/" + key); });
  TellIfTecdocUnavailable(table.Unavailable());
  views::THTmlPage page = vehicles::BuildItemTradePage(table, views::CurrentColorRoles());
  views::LoadHtmlPage(*HtmlViewer2, page);
}

void TFormItem::zastClick() {
  const std::string key = articleKey();
  auto table = RunWithWaitWindow<vehicles::TTDOnLineTable>(
      parent_form, [session = session_, key] { return session.Fetch("/TD/info/zastosowanie_marki/" + key); });
  TellIfTecdocUnavailable(table.Unavailable());
  views::THTmlPage page = vehicles::BuildItemMakesPage(table, dlnr_, artnr_, views::CurrentColorRoles());
  views::LoadHtmlPage(*HtmlViewer2, page);
}

void TFormItem::rightSubmitted(const QString& action, const views::HtmlFormFields& fields) {
  if (action == QLatin1String("GET_MODELE")) {
    const std::string path = "/TD/info/zastosowanie_marki_modele/" +
                             S(views::FieldValue(fields, QStringLiteral("mmt"))) + "/" +
                             articleKey();
    auto table = RunWithWaitWindow<vehicles::TTDOnLineTable>(parent_form,
                                                             [session = session_, path] { return session.Fetch(path); });
    TellIfTecdocUnavailable(table.Unavailable());
    views::THTmlPage page = vehicles::BuildItemModelsPage(table, views::CurrentColorRoles());
    views::LoadHtmlPage(*HtmlViewer2, page);
    return;
  }
  if (action.startsWith(QLatin1String("ACT:DO_SEL//"))) {
    // Example: "ACT:DO_SEL//123//x" gives mid(12) "123//x", whose first section is "123".
    const std::string numer = S(action.mid(12).section(QStringLiteral("//"), 0, 0));
    // An empty number or a failed selection ends quietly; elementChosen, which ShowInCard connects
    // to the owner's accept, fires only once the offer stands on the element.
    if (numer.empty() || !SelectInOffer(session_.page, numer)) return;
    emit elementChosen();
  }
}

void TFormItem::orderClick() {
  // Ordering needs the page, the form and a product number; a card without an offer product does
  // nothing.
  if (!session_.page || !session_.form || uninum_.empty()) return;
  // The article shown is ordered, whatever the offer's cursor did since it was shown.
  if (ReadyToOrder(PositionOfferAndWait(session_.page, uninum_, parent_form)) && session_.page)
    session_.page->openOrderDialogFor(uninum_);
  // The calling window is raised whether or not the order dialog opened.
  if (parent_form) parent_form->raise();
}

TFormItem* TFormItem::ShowInCard(const TTdSession& session, QWidget* card, QDialog* owner, TFormItem* previous,
                                 const views::HtmlFormFields& fields) {
  // The previous item form is deleted before the new one is built; the card must already have a
  // layout, which the new form is added to.
  delete previous;
  auto* item = new TFormItem(session, card);
  card->layout()->addWidget(item);
  connect(item, &TFormItem::elementChosen, owner, &QDialog::accept);
  item->show();
  card->show();
  card->raise();
  auto value = [&fields](const char* name) { return views::FieldValue(fields, QLatin1String(name)).toStdString(); };
  item->refreshInfo(owner, value("uninum"), value("dlnr"), value("artnr"), value("nazwa"), value("producent"),
                    value("tdtype"), value("tdcarindex"));
  // click() runs infoClick at once, so the card opens on its information page.
  item->Button_INFO->click();
  return item;
}

}  // namespace zunar::ui
