/*
 * Implements the group filter dialog: two combo boxes, filled from the database each time the
 * dialog is shown, list parent groups and groups. A choice in one list clears the other, so at
 * most one list holds a selection. "Filtruj" turns that selection into group symbols and a
 * caption, hands them to applyFilter and closes with mrOk; "Przerwij" closes with mrCancel.
 */
#include "ui/catalogue/group_filter_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/log.h"
#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/group_filter.h"
#include "ui/common/modal.h"

namespace zunar::ui {
namespace {

void Fill(QComboBox* box, const std::vector<catalogue::GroupListItem>& items) {
  // Signals are blocked so clearing and refilling do not run the handlers that clear the other
  // list; each item keeps its key as item data, and the list ends with no selection.
  const QSignalBlocker block(box);
  box->clear();
  for (const catalogue::GroupListItem& item : items)
    box->addItem(QString::fromStdString(item.name), QString::fromStdString(item.key));
  box->setCurrentIndex(-1);
}

}  // namespace

TFORM_GRUPY::TFORM_GRUPY(std::filesystem::path database, QWidget* parent)
    : BorderlessDialog(parent), NGRT_ComboBox(new QComboBox(contentArea())), GRT_ComboBox(new QComboBox(contentArea())),
      GRUPA_BUTTON(new QPushButton(tr("Filtruj"), contentArea())),
      PrzerwijButton(new QPushButton(tr("Przerwij"), contentArea())), database_(std::move(database)) {
  setObjectName(QStringLiteral("FORM_GRUPY"));
  setTitleCaption(tr(" Grupy towarowe "));
  resize(460, 190);
  NGRT_ComboBox->setObjectName(QStringLiteral("NGRT_ComboBox"));
  GRT_ComboBox->setObjectName(QStringLiteral("GRT_ComboBox"));
  GRUPA_BUTTON->setObjectName(QStringLiteral("GRUPA_BUTTON"));
  PrzerwijButton->setObjectName(QStringLiteral("PrzerwijButton"));
  for (QComboBox* box : {NGRT_ComboBox, GRT_ComboBox}) {
    box->setMaxVisibleItems(20);
    box->setMinimumContentsLength(30);
  }

  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel(tr("Nadgrupy towarowe :"), contentArea()), 0, 0);
  lists->addWidget(NGRT_ComboBox, 0, 1);
  lists->addWidget(new QLabel(tr("Grupy towarowe :"), contentArea()), 1, 0);
  lists->addWidget(GRT_ComboBox, 1, 1);
  lists->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(GRUPA_BUTTON);
  buttons->addWidget(PrzerwijButton);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(lists);
  layout->addStretch(1);
  layout->addLayout(buttons);

  // A choice in one list clears the other.
  connect(NGRT_ComboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index -1 comes from clearing and is ignored; the blocker stops the other list's handler from
    // firing back, so the two lists never bounce.
    if (index < 0) return;
    const QSignalBlocker block(GRT_ComboBox);
    GRT_ComboBox->setCurrentIndex(-1);
  });
  connect(GRT_ComboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    const QSignalBlocker block(NGRT_ComboBox);
    NGRT_ComboBox->setCurrentIndex(-1);
  });
  connect(GRUPA_BUTTON, &QPushButton::clicked, this, &TFORM_GRUPY::filter);
  connect(PrzerwijButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFORM_GRUPY::fillLists() {
  std::vector<catalogue::GroupListItem> parents, groups;
  // Load errors are only logged: if parents fail both lists end empty, and if only groups fail the
  // parents are still shown.
  try {
    parents = catalogue::LoadParentGroups(database_);
    groups = catalogue::LoadGroups(database_);
  } catch (const catalogue::CatalogueError& e) {
    app::toLog(e.what());
  }
  Fill(NGRT_ComboBox, parents);
  Fill(GRT_ComboBox, groups);
}

void TFORM_GRUPY::showEvent(QShowEvent* event) {
  BorderlessDialog::showEvent(event);
  // Refilling on every show means a reused dialog opens with fresh lists and no selection.
  fillLists();
}

void TFORM_GRUPY::filter() {
  std::vector<std::string> symbols;
  QString caption;
  // A parent group wins over a group; its id is expanded into symbols, and an expansion error
  // leaves the list empty.
  if (NGRT_ComboBox->currentIndex() >= 0) {
    try {
      symbols = catalogue::ParentGroupSymbols(database_, NGRT_ComboBox->currentData().toString().toStdString());
    } catch (const catalogue::CatalogueError& e) {
      app::toLog(e.what());
    }
    caption = tr("Wyłącz filtr NADGRUPA :") + NGRT_ComboBox->currentText();
  } else if (GRT_ComboBox->currentIndex() >= 0) {
    // A single group contributes just its own symbol.
    symbols.push_back(GRT_ComboBox->currentData().toString().toStdString());
    caption = tr("Wyłącz filtr GRUPA :") + GRT_ComboBox->currentText();
  }
  // With no choice, an empty expansion or no handler, the dialog stays open and nothing is
  // applied.
  if (symbols.empty() || !applyFilter) return;
  // The dialog is disabled while applyFilter runs, so Filtruj cannot be pressed again during the
  // build.
  setEnabled(false);
  applyFilter(symbols, caption);
  setEnabled(true);
  done(mrOk);
}

}  // namespace zunar::ui
