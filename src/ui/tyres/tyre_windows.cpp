#include "ui/tyres/tyre_windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include "core/app/dane.h"
#include "core/tyres/tyre_search.h"
#include "ui/app/catalogue_session.h"
#include "ui/documents/basket_page.h"
#include "ui/app/main_form.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/common/modal.h"
#include "ui/product/info_panel.h"
#include "ui/tyres/tyre_window.h"

namespace zunar::ui {
namespace {

class TTyreWindowHolder : public QObject {
 public:
  static constexpr const char* kName = "TyreWindowHolder";
  explicit TTyreWindowHolder(app::TMainForm& form) : QObject(&form), form_(form) { setObjectName(QLatin1String(kName)); }
  ~TTyreWindowHolder() override { delete window_.data(); }
  TFormOpony& Window() {
    if (!window_) {
      window_ = new TFormOpony(form_);
      window_->initdic(dictionaries_);
    }
    return *window_;
  }
  // The dictionaries are kept until the window is made (it is made on first use).
  void SetDictionaries(tyres::TTyreDictionaries dictionaries) {
    dictionaries_ = std::move(dictionaries);
    if (window_) window_->initdic(dictionaries_);
  }

 private:
  tyres::TTyreDictionaries dictionaries_;
  app::TMainForm& form_;
  QPointer<TFormOpony> window_;
};

TTyreWindowHolder& HolderOf(app::TMainForm& form) {
  // Found by name: the holder has no meta-object of its own to find it by type.
  auto* holder = form.findChild<QObject*>(QLatin1String(TTyreWindowHolder::kName), Qt::FindDirectChildrenOnly);
  return holder ? *static_cast<TTyreWindowHolder*>(holder) : *new TTyreWindowHolder(form);
}

// Waits, processing events, until the information panel's order button is enabled (a refresh
// that is under way has ended); gives up after a minute.
void WaitForOrderButton(TInfoPanel& panel) {
  QPointer<TInfoPanel> guard(&panel);
  QElapsedTimer clock;
  clock.start();
  while (guard && !guard->OrderButton->isEnabledTo(guard->window()) && clock.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

}  // namespace

TFormOpony& TyreWindowOf(app::TMainForm& form) { return HolderOf(form).Window(); }

void InstallTyreWindow(app::TMainForm& form) {
  HolderOf(form);
  form.hooks.loadTyreDictionaries = [&form] {
    if (!app::Dane || !app::Dane->opony) return;
    HolderOf(form).SetDictionaries(tyres::LoadTyreDictionaries(form.paths().Work("db/tervin.db3")));
  };
  form.hooks.showTyreWindow = [&form] {
    app::TCatalogueSession* session = form.catalogueSession();
    TInfoPanel* panel = session && session->cataloguePage() ? session->cataloguePage()->InfoPanel : nullptr;
    if (panel) {
      if (session->cataloguePage()->currentRow()) WaitForOrderButton(*panel);
      panel->OFERTA_UPDATE_TIMER->stop();
    }
    FormShowModal(&TyreWindowOf(form));
  };
}

}  // namespace zunar::ui
