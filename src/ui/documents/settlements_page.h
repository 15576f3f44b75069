// The sub-page "Rozrachunki": the open settlements in an HTML view and the "Bilans" card beside it,
// both rebuilt from the server each time the sub-page is chosen.
#pragma once

#include <QWidget>

#include "ui/documents/document_ui_support.h"
#include "ui/views/html_view.h"

namespace zunar::ui {

class TSettlementsPage : public QWidget {
  Q_OBJECT
 public:
  TSettlementsPage(TDocumentsContext& context, QWidget* parent = nullptr);

  views::HtmlView* SettlementsViewer;
  views::HtmlView* BalanceViewer;
  int loadCount() const { return loads_; }

  // `WczytajROZ`.
  void Load();

 signals:
  void loaded();

 private:
  TDocumentsContext& context_;
  int loads_ = 0;
};

}  // namespace zunar::ui
