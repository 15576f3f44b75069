// Tpstringi: the two translated texts of the catalogue data update.
#pragma once

#include <QObject>
#include <QString>

namespace zunar::app {

class Tpstringi : public QObject {
  Q_OBJECT
 public:
  explicit Tpstringi(QObject* parent = nullptr);

  QString str1;  // "Zunar aktualizacja danych"
  QString str2;  // "Aktualizacja bazy proszę czekać."
};

extern Tpstringi* pstringi;

}  // namespace zunar::app
