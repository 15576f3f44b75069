#include "ui/product/info_panel.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/log.h"
#include "core/product/panel_page.h"
#include "core/views/color_roles.h"
#include "ui/app/wait_window.h"
#include "ui/views/html_page_loading.h"
#include "ui/views/html_view.h"

namespace zunar::ui {

namespace {

QPushButton* PanelButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setEnabled(false);
  return button;
}

}  // namespace

TInfoPanel::TInfoPanel(TOrderingContext& context, QWidget* parent)
    : QWidget(parent), HtmlViewer1(views::CreateHtmlView(this)), OFERTA_UPDATE_TIMER(new QTimer(this)),
      PhotoButton(PanelButton(tr("Zdjęcie"), "PhotoButton", this)),
      DescriptionButton(PanelButton(tr("Opis"), "DescriptionButton", this)),
      VehicleLinksButton(PanelButton(tr("Pojazdy"), "VehicleLinksButton", this)),
      TecDocButton(PanelButton(tr("TecDoc"), "TecDocButton", this)),
      ReplacementsButton(PanelButton(tr("Zamienniki"), "ReplacementsButton", this)),
      ComplaintButton(PanelButton(tr("Reklamacja"), "ComplaintButton", this)),
      OrderButton(PanelButton(tr("Zamów towar"), "OrderButton", this)),
      context_(context) {
  setObjectName(QStringLiteral("InfoPanel"));
  HtmlViewer1->setObjectName(QStringLiteral("HtmlViewer1"));
  OFERTA_UPDATE_TIMER->setObjectName(QStringLiteral("OFERTA_UPDATE_TIMER"));
  OFERTA_UPDATE_TIMER->setSingleShot(false);  // stopped by the refresh itself, see tick()
  OFERTA_UPDATE_TIMER->setInterval(rule_.Interval());
  connect(OFERTA_UPDATE_TIMER, &QTimer::timeout, this, &TInfoPanel::tick);
  connect(OrderButton, &QPushButton::clicked, this, &TInfoPanel::orderRequested);
  connect(HtmlViewer1, &views::HtmlView::linkClicked, this, &TInfoPanel::linkClicked);

  auto* copy = new QAction(tr("Kopiuj"), HtmlViewer1);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, &TInfoPanel::copySelection);
  HtmlViewer1->addAction(copy);
  HtmlViewer1->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* buttons = new QGridLayout;
  buttons->setSpacing(3);
  const QList<QPushButton*> all{PhotoButton, DescriptionButton, VehicleLinksButton, TecDocButton,
                                ReplacementsButton, ComplaintButton};
  for (int i = 0; i < all.size(); ++i) buttons->addWidget(all[i], i / 3, i % 3);
  buttons->addWidget(OrderButton, 2, 0, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(HtmlViewer1, 1);
  layout->addLayout(buttons);
}

void TInfoPanel::setProductButtons(const product::TPanelButtons& b) {
  PhotoButton->setEnabled(b.photo);
  DescriptionButton->setEnabled(b.description);
  VehicleLinksButton->setEnabled(b.vehicleLinks);
  TecDocButton->setEnabled(b.tecdoc);
  ReplacementsButton->setEnabled(b.replacements);
  ComplaintButton->setEnabled(b.complaint);
}

void TInfoPanel::offerCursorMoved() {
  OFERTA_UPDATE_TIMER->stop();
  setProductButtons({});
  if (width() > 0) {
    views::THTmlPage page = product::BuildEmptyPanel(context_.account.termDispSymbA, views::CurrentColorRoles());
    views::LoadHtmlPage(*HtmlViewer1, page);
  }
  OFERTA_UPDATE_TIMER->start(rule_.Interval());
}

void TInfoPanel::inlineSearchTyped() {
  rule_.OnInlineSearchTyped();
  OFERTA_UPDATE_TIMER->setInterval(rule_.Interval());
}

void TInfoPanel::tick() {
  if (context_.dane == nullptr || context_.settings == nullptr) return;
  const bool waitShowing = app::Form20 != nullptr && app::Form20->isVisible();
  const std::string search = searchText ? searchText().toStdString() : std::string();
  const bool pageActive = cataloguePageActive ? cataloguePageActive() : true;
  if (rule_.OnTick(*context_.dane, waitShowing, search, pageActive) != product::TPanelTimerRule::TickAction::kRefresh)
    return;

  app::toLog("OFERTA_UPDATE_TIMER:start");
  OFERTA_UPDATE_TIMER->stop();
  OrderButton->setEnabled(false);
  if (app::Form20 != nullptr) app::Form20->doWait(window(), nullptr);

  const auto row = currentRow ? currentRow() : nullptr;
  if (row) {
    product::TPanelPage page = product::RefreshProductPanel(*context_.settings, *context_.dane, *row, context_.panel,
                                                            context_.account, *context_.lookups,
                                                            context_.vehicleTreeEnabled, views::CurrentColorRoles());
    if (width() > 0) {
      views::LoadHtmlPage(*HtmlViewer1, page.page);
      app::toLog("info end");
    }
    setProductButtons(page.buttons);
  }

  if (app::Form20 != nullptr) app::Form20->hide();
  if (!(blockingWindowShowing && blockingWindowShowing())) OrderButton->setEnabled(row != nullptr);
  rule_.OnRefreshFinished(*context_.dane);
  OFERTA_UPDATE_TIMER->setInterval(rule_.Interval());
  ++refreshes_;
  emit refreshed();
}

void TInfoPanel::copySelection() {
  const QString text = HtmlViewer1->selectedText();
  HtmlViewer1->copySelection();
  app::toLog("Copy:" + text.toStdString());
}

void TInfoPanel::linkClicked(const QString& href) {
  app::toLog(href.toStdString());
  if (href.startsWith(QStringLiteral("ACT:")) && href.mid(4).section(QStringLiteral("//"), 0, 0) == QStringLiteral("GETDOSALL"))
    emit allWarehousesRequested();
}

}  // namespace zunar::ui
