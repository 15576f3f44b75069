// A sub-page of "Dokumenty" for one kind of document: the grid of documents, the card of the
// selected one beside it and "Pozycje dokumentu", which opens the positions window. The invoices
// page also chooses the month and year ("Pobierz dokumenty") and downloads the electronic form of
// the selected invoice ("Faktura elektroniczna") into the folder kept as "elfvpath".
#pragma once

#include <QPointer>
#include <QTableView>
#include <QWidget>

#include "core/documents/document_lists.h"
#include "core/documents/electronic_invoice.h"
#include "ui/documents/document_table_models.h"
#include "ui/documents/document_ui_support.h"
#include "ui/views/html_view.h"

class QComboBox;
class QFileDialog;
class QPushButton;

namespace zunar::ui {

class TForm9;

class TDocumentListPage : public QWidget {
  Q_OBJECT
 public:
  TDocumentListPage(documents::DocumentKind kind, TDocumentsContext& context, QWidget* parent = nullptr);
  ~TDocumentListPage() override;

  documents::DocumentKind kind() const { return kind_; }

  QTableView* Grid;
  views::HtmlView* CardViewer;
  QPushButton* PositionsButton;  // "Pozycje dokumentu"
  // Invoices only (nullptr otherwise).
  QComboBox* MonthBox;
  QComboBox* YearBox;
  QPushButton* GetButton;        // "Pobierz dokumenty"
  QPushButton* ElfvButton;       // "Faktura elektroniczna"

  const TDocumentTableModel& model() const { return model_; }
  int loadCount() const { return loads_; }
  // The positions window (made at the first use).
  TForm9* positionsWindow();

  // `WczytajREZ`, `WczytajDD`, `FAK_LDO_GETClick`: the list fetched anew.
  void Load();
  // `REZ_POZYCJE_BUTTONClick` and its kin.
  void ShowPositions();
  // `FAK_GET_ELFVClick`.
  void GetElectronicInvoice();

 signals:
  void loaded();

 private:
  void ShowCard();
  QString ChooseInvoiceFolder();

  documents::DocumentKind kind_;
  TDocumentsContext& context_;
  TDocumentTableModel model_;
  QPointer<TForm9> positions_;
  int loads_ = 0;
};

}  // namespace zunar::ui
