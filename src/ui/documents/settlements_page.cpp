/*
 * Builds the settlements sub-page: two HTML views side by side in a splitter, the settlements on
 * the left and a titled balance card on the right, and fills both on each Load call. Load clears
 * both views, fetches both pages in one call, shows them only when that call returned something,
 * then raises the window, counts the load and emits loaded.
 */
#include "ui/documents/settlements_page.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/documents/settlements_page.h"
#include "core/views/color_roles.h"
#include "ui/common/main_window.h"
#include "ui/views/html_page_loading.h"

namespace zunar::ui {

TSettlementsPage::TSettlementsPage(TDocumentsContext& context, QWidget* parent)
    : QWidget(parent), SettlementsViewer(views::CreateHtmlView(this)), BalanceViewer(views::CreateHtmlView(this)),
      context_(context) {
  setObjectName(QStringLiteral("SettlementsPage"));
  SettlementsViewer->setObjectName(QStringLiteral("SettlementsViewer"));
  BalanceViewer->setObjectName(QStringLiteral("BalanceViewer"));
  auto* balanceSide = new QWidget(this);
  auto* balanceLayout = new QVBoxLayout(balanceSide);
  balanceLayout->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(tr("Bilans"), balanceSide);
  title->setObjectName(QStringLiteral("BalanceTitle"));
  balanceLayout->addWidget(title);
  balanceLayout->addWidget(BalanceViewer, 1);
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(SettlementsViewer);
  split->addWidget(balanceSide);
  // Stretch factors 3:1 send most extra width to the settlements view; setSizes below only gives
  // the starting split of 900 and 320 pixels.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  balanceSide->setMinimumWidth(260);
  SettlementsViewer->setMinimumWidth(400);
  split->setSizes({900, 320});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(split, 1);
}

void TSettlementsPage::Load() {
  TOrderingContext& c = *context_.ordering;
  ShowWaitOver(this);
  SettlementsViewer->clear();
  BalanceViewer->clear();
  // Without a data object an empty currency string is passed; the current colour roles go in so
  // both pages match the active theme.
  auto pages = documents::LoadSettlements(*c.settings, c.dane ? c.dane->defwaluta : std::string(),
                                          views::CurrentColorRoles());
  // When nothing comes back, both views stay cleared from above, so no earlier content remains on
  // screen.
  if (pages) {
    views::LoadHtmlPage(*SettlementsViewer, pages->settlements);
    views::LoadHtmlPage(*BalanceViewer, pages->balance);
  }
  HideWait();
  ui::RaiseUnlessModalShowing(window());
  // The count rises and loaded is emitted even when the fetch returned nothing.
  ++loads_;
  emit loaded();
}

}  // namespace zunar::ui
