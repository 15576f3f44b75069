#include "ui/app/navigation_column.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunar::app {

TNavEntry::TNavEntry(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setProperty("navRole", QStringLiteral("entry"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setFlat(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMinimumHeight(29);
}

void TNavEntry::setTrailingWidget(QWidget* widget) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 8, 0);
  row->addStretch(1);
  row->addWidget(widget, 0, Qt::AlignVCenter);
}

TNavSection::TNavSection(const QString& caption, QWidget* parent)
    : QWidget(parent),
      header_(new QToolButton(this)),
      body_(new QWidget(this)),
      entries_(new QVBoxLayout(body_)) {
  setAttribute(Qt::WA_StyledBackground);
  setProperty("navRole", QStringLiteral("section"));
  header_->setProperty("navRole", QStringLiteral("header"));
  header_->setText(caption);
  header_->setCheckable(true);
  header_->setChecked(true);
  header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header_->setArrowType(Qt::DownArrow);
  header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  header_->setFocusPolicy(Qt::NoFocus);
  header_->setCursor(Qt::PointingHandCursor);
  connect(header_, &QToolButton::toggled, this, [this](bool open) { setCollapsed(!open); });

  entries_->setContentsMargins(0, 2, 0, 4);
  entries_->setSpacing(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(body_);
}

TNavEntry* TNavSection::addEntry(const QString& objectName, const QString& caption) {
  auto* entry = new TNavEntry(caption, body_);
  entry->setObjectName(objectName);
  entries_->addWidget(entry);
  return entry;
}

QString TNavSection::caption() const { return header_->text(); }

void TNavSection::setCollapsed(bool collapsed) {
  collapsed_ = collapsed;
  body_->setVisible(!collapsed);
  header_->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
  if (header_->isChecked() == collapsed) header_->setChecked(!collapsed);
}

TNavigationColumn::TNavigationColumn(QWidget* parent) : QWidget(parent), sections_(new QVBoxLayout) {
  setObjectName(QStringLiteral("NavigationColumn"));
  setAttribute(Qt::WA_StyledBackground);
  setFixedWidth(kWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  sections_->setContentsMargins(0, 0, 0, 0);
  sections_->setSpacing(1);
  layout->addLayout(sections_);
  layout->addStretch(1);
}

TNavSection* TNavigationColumn::addSection(const QString& objectName, const QString& caption) {
  auto* section = new TNavSection(caption, this);
  section->setObjectName(objectName);
  sections_->addWidget(section);
  return section;
}

void TNavigationColumn::setCurrentEntry(TNavEntry* entry) {
  if (entry == current_) return;
  for (TNavEntry* e : {current_, entry}) {
    if (!e) continue;
    e->setProperty("current", e == entry);
    e->style()->unpolish(e);
    e->style()->polish(e);
  }
  current_ = entry;
}

}  // namespace zunar::app
