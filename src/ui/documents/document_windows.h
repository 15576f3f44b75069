// The document sub-pages of the main window ("Rezerwacje", "Asygnaty", "Faktury", "Rozrachunki",
// "Reklamacje") and the filing of a complaint from the information panel, installed once the
// catalogue of the session is open. The object is a child of `owner` (a page of the session):
// when the session closes it takes its pages out of the main window and clears the hooks it set.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

#include "ui/documents/document_ui_support.h"

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

class TCataloguePage;
class TComplaintsPage;
class TDocumentListPage;
class TSettlementsPage;

class TDocumentWindows : public QObject {
  Q_OBJECT
 public:
  TDocumentWindows(app::TMainForm& form, TOrderingContext& context, TCataloguePage* catalogue, QObject* owner);
  ~TDocumentWindows() override;

  TDocumentListPage* reservations() const;
  TDocumentListPage* deliveryNotes() const;
  TDocumentListPage* invoices() const;
  TSettlementsPage* settlements() const;
  TComplaintsPage* complaints() const;

 private:
  app::TMainForm& form_;
  TDocumentsContext context_;
  QPointer<TDocumentListPage> reservations_, deliveryNotes_, invoices_;
  QPointer<TSettlementsPage> settlements_;
  QPointer<TComplaintsPage> complaints_;
  std::vector<std::function<void()>*> installed_;  // the hooks this object set
};

// Installs the document windows into `form` (see above); returns them (owned by `owner`).
TDocumentWindows* InstallDocumentWindows(app::TMainForm& form, TOrderingContext& context, TCataloguePage* catalogue,
                                         QObject* owner);

// The document windows installed into `form`, or nullptr.
TDocumentWindows* DocumentWindowsOf(const app::TMainForm& form);

}  // namespace zunar::ui
