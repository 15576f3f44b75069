#include "ui/update/updater_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

#include "core/app/dane.h"
#include "core/app/start_mode.h"
#include "core/app/debug_log.h"
#include "core/app/log.h"
#include "core/update/program_archive.h"
#include "core/update/program_update.h"
#include "ui/common/event_wait.h"
#include "ui/update/client_updates.h"

namespace zunar::update {

namespace {
std::vector<TForm13*> g_windows;
}

TForm13::TForm13(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint),
      ProgressBar(new QProgressBar(this)), text_(new QLabel(QStringLiteral("......"), this)) {
  setObjectName(QStringLiteral("Form13"));
  setWindowTitle(tr("Zunar aktualizacja"));
  // A thick frame stands in for the resizable border of a window without a caption.
  setStyleSheet(QStringLiteral("#Form13{border:3px solid palette(mid);}"));
  setAttribute(Qt::WA_StyledBackground);
  setMinimumSize(371, 63);
  resize(371, 63);
  QFont font(QStringLiteral("Segoe UI"));
  font.setPixelSize(13);
  text_->setFont(font);
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  ProgressBar->setFixedHeight(12);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(4);
  layout->addWidget(text_, 1);
  layout->addWidget(ProgressBar);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  g_windows.push_back(this);
}

TForm13::~TForm13() { std::erase(g_windows, this); }

TForm13* TForm13::Current() { return g_windows.empty() ? nullptr : g_windows.back(); }

void TForm13::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (todo == QLatin1String("app") && !started_) {
    started_ = true;
    QTimer::singleShot(0, this, &TForm13::update_app);
  }
}

void TForm13::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

void TForm13::setText(const QString& text) {
  text_->setText(text);
  text_->repaint();
}

QString TForm13::text() const { return text_->text(); }

void TForm13::update_app() {
  const QString waiting = tr("Oczekiwanie na zakonczenie programu głownego..");
  WaitForProgramEnd(
      paths.Program("zunar.pid"), waitRoundMs, [](int ms) { ui::WaitProcessingEvents(ms); },
      [&] { setText(waiting); });
  setText(QString::fromStdString(app::Dane ? app::Dane->akt_kom : std::string()));
  const std::string archive = paths.Program("update.zip");
  // A refused or broken archive changes nothing; the old program starts again and, finding the
  // record of this hand-off, does not hand over for the same archive anew.
  const TUnpackOutcome outcome = UnpackProgramArchive(archive, paths.programFolder);
  if (outcome.result != UnpackResult::Done) app::debug("update_app: " + outcome.detail);
  if (outcome.result == UnpackResult::Failed) {
    // A file that could not be written (a full disk): the program stays as it was, and the user
    // learns why before it starts again.
    app::toLog("Instalacja nowej wersji nie powiodła się: " + outcome.detail);
    setText(tr("Nie można zainstalować nowej wersji programu (%1). Program uruchomi się w dotychczasowej wersji.")
                .arg(QString::fromStdString(outcome.detail)));
    ui::WaitProcessingEvents(failureShownMs);
  }
  close();
  StartHidden(paths.Program(app::NormalExecutableName()), paths.programFolder);
}

}  // namespace zunar::update
