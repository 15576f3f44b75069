#include "ui/product/photo_view_window.h"

#include <QAuthenticator>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "ui/common/modal.h"

namespace zunar::ui {
namespace {

const char* const kNazwa = "nazwa";

}  // namespace

TFormPhotoView::TFormPhotoView(product::TPhotoService service, QWidget* parent)
    : BorderlessDialog(parent), Browser(new QWebEngineView(contentArea())), ButtonGroup(new QWidget(contentArea())),
      ExitButton(new QPushButton(tr("Wyjście"), contentArea())), service_(std::move(service)),
      buttonLayout_(new QVBoxLayout(ButtonGroup)) {
  setObjectName(QStringLiteral("FormPhotoView"));
  setTitleCaption(tr(" Zdjęcia "));
  resize(820, 600);
  Browser->setObjectName(QStringLiteral("Browser"));
  ButtonGroup->setObjectName(QStringLiteral("ButtonGroup"));
  ButtonGroup->setFocusPolicy(Qt::StrongFocus);
  ButtonGroup->installEventFilter(this);
  ExitButton->setObjectName(QStringLiteral("ExitButton"));
  buttonLayout_->setContentsMargins(4, 4, 4, 4);
  buttonLayout_->addStretch(1);

  // The photo service speaks plain HTTP: anyone on the way could put a page of their own here
  // (a fake log-in), so no script of a page runs. Photos need none.
  Browser->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  Browser->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);

  // The photo service asks for its log-in; only the service's own host gets the credentials.
  connect(Browser->page(), &QWebEnginePage::authenticationRequired, this,
          [this](const QUrl& url, QAuthenticator* authenticator) {
            const QUrl service(QString::fromStdString("http://" + service_.www + "/"));
            if (url.host() != service.host() || url.port(80) != service.port(80)) return;
            authenticator->setUser(QString::fromStdString(service_.user));
            authenticator->setPassword(QString::fromStdString(service_.pass));
          });
  connect(ExitButton, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* side = new QVBoxLayout;
  side->addWidget(ButtonGroup, 1);
  side->addWidget(ExitButton);
  side->addWidget(new QSizeGrip(contentArea()), 0, Qt::AlignBottom | Qt::AlignRight);
  auto* layout = new QHBoxLayout(contentArea());
  layout->setContentsMargins(0, 0, 4, 4);
  layout->addWidget(Browser, 1);
  layout->addLayout(side);
}

void TFormPhotoView::clearPhotos() {
  for (QPushButton* b : photoButtons()) delete b;
}

QList<QPushButton*> TFormPhotoView::photoButtons() const {
  return ButtonGroup->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void TFormPhotoView::setPhotos(const QString& symbol, const std::vector<std::string>& names) {
  clearPhotos();
  setWindowTitle(QStringLiteral("[") + symbol + tr("]- Zdjęcia"));
  int n = 0;
  for (const std::string& nazwa : names) {
    auto* button = new QPushButton(tr("ZDJĘCIE ") + QString::number(++n), ButtonGroup);
    button->setProperty(kNazwa, QString::fromStdString(nazwa));
    buttonLayout_->insertWidget(buttonLayout_->count() - 1, button);
    connect(button, &QPushButton::clicked, this, [this, nazwa] { showPhoto(nazwa); });
  }
}

void TFormPhotoView::showPhoto(const std::string& nazwa) {
  current_ = QString::fromStdString(service_.Address(nazwa));
  Browser->setUrl(QUrl(current_));
}

void TFormPhotoView::showEvent(QShowEvent* event) {
  BorderlessDialog::showEvent(event);
  ButtonGroup->setFocus();
}

bool TFormPhotoView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ButtonGroup && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    done(mrCancel);
    return true;
  }
  return BorderlessDialog::eventFilter(watched, event);
}

}  // namespace zunar::ui
