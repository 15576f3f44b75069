#include "ui/app/pstringi.h"

namespace zunar::app {

Tpstringi* pstringi = nullptr;

Tpstringi::Tpstringi(QObject* parent)
    : QObject(parent), str1(tr("Zunar aktualizacja danych")),
      str2(tr("Aktualizacja bazy proszę czekać.")) {
  setObjectName(QStringLiteral("pstringi"));
}

}  // namespace zunar::app
