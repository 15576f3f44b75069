#include "ui/app/language_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/main_window.h"

namespace zunar::app {

TForm22* Form22 = nullptr;

TForm22::TForm22(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      CultureList(new QListWidget(this)), Button1(new QPushButton(tr("OK"), this)) {
  setObjectName(QStringLiteral("Form22"));
  setWindowTitle(tr("Język"));
  resize(260, 240);
  for (const Culture& c : Cultures()) {
    auto* item = new QListWidgetItem(QString::fromStdString(c.displayName), CultureList);
    item->setData(Qt::UserRole, c.lcid);
  }
  connect(Button1, &QPushButton::clicked, this, &TForm22::choose);
  connect(CultureList, &QListWidget::itemDoubleClicked, this, &TForm22::choose);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(CultureList, 1);
  layout->addLayout(buttons);
}

void TForm22::showEvent(QShowEvent* event) {
  selected_ = nullptr;
  const Culture* current = CurrentCulture();
  const int lcid = current ? current->lcid : Cultures().front().lcid;
  for (int i = 0; i < CultureList->count(); ++i) {
    if (CultureList->item(i)->data(Qt::UserRole).toInt() == lcid) CultureList->setCurrentRow(i);
  }
  QDialog::showEvent(event);
  ui::CentreOnMainWindow(this);
}

void TForm22::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {  // the window is left with "OK" or its caption's close
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm22::choose() {
  QListWidgetItem* item = CultureList->currentItem();
  selected_ = item ? FindCulture(item->data(Qt::UserRole).toInt()) : nullptr;
  accept();
}

}  // namespace zunar::app
