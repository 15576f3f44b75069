#include "ui/app/main_form.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/common/main_window.h"
#include "ui/common/theme.h"
#include "ui/common/title_tab_bar.h"

namespace zunar::app {

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(tr("Katalog"));
  resize(kDesignWidth, kDesignHeight);
  dbdate = std::to_string(QDateTime::currentSecsSinceEpoch());
  ui::SetMainWindow(this);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* title = new ui::TitleTabBar(central);
  title->setCaption(tr(" Strona główna "));
  layout->addWidget(title);
  layout->addStretch(1);
  setCentralWidget(central);
}

TMainForm::~TMainForm() {
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) emit closed();
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // The pages' header band follows the fill colour of the window's tab bars.
  ui::SetHeaderBandColor(ui::TitleStripFillColour());
}

}  // namespace zunar::app
