// The sub-page "Reklamacje": the customer's complaints of one group ("Zgłoszone", "Niezakończone",
// "Zakończone") in an HTML view; a reported complaint's "Wydruk" shows the complaint document in a
// print preview. Also the filing of a complaint about the product of the offer ("Zgłoś
// reklamację"): the documents holding it (TForm28), the form (TForm29), sending.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "core/app/wire_json.h"
#include "core/documents/complaints.h"
#include "core/documents/report_layout.h"
#include "ui/common/borderless_dialog.h"
#include "ui/documents/document_ui_support.h"
#include "ui/views/html_view.h"

namespace zunar::ui {

class TForm29;

// TForm28: the documents holding the product, each with "Wybierz"; "Anuluj" closes.
class TForm28 : public BorderlessDialog {
  Q_OBJECT
 public:
  TForm28(TDocumentsContext& context, TForm29& form, QWidget* parent = nullptr);

  views::HtmlView* HtmlViewer;
  QPushButton* CancelButton;  // "Anuluj"

  std::string unidok;
  std::string towar;          // the product being complained about
  documents::TComplaintSending sending;  // dodajreklamacjestatus, errkom

  // The action handler: "DO_SEL" opens the form and sends it when confirmed, under the wait window
  // with this window disabled; whatever the action, the window then closes. One action at a time:
  // others that arrive meanwhile are ignored.
  void HtmlViewerFormSubmit(const QString& action);

 private:
  TDocumentsContext& context_;
  TForm29& form_;
  bool handling_ = false;
};

class TComplaintsPage : public QWidget {
  Q_OBJECT
 public:
  TComplaintsPage(TDocumentsContext& context, QWidget* parent = nullptr);
  ~TComplaintsPage() override;

  QPushButton* Button_REKL_1;  // "Zgłoszone"
  QPushButton* Button_REKL_3;  // "Niezakończone"
  QPushButton* Button_REKL_2;  // "Zakończone"
  views::HtmlView* HtmlViewer3;

  int REKL_ = 0;
  app::Json reklamacjainfo;    // the complaint printed last
  int loadCount() const { return loads_; }

  // `WczytajREKL` of the group in REKL_.
  void Load();
  // `HtmlViewer3FormSubmit`: "DO_PRINT".
  void HtmlViewer3FormSubmit(const QString& action);
  // The complaint document of `reklamacjainfo`.
  documents::TReportDocument ComplaintDocument() const;

  // `Button_LISTADOREKClick`: a complaint about product `towar`.
  void FileComplaint(const std::string& towar);
  TForm28* addComplaintWindow();
  TForm29* complaintForm();

 signals:
  void loaded();

 private:
  void ChooseGroup(int rekl);

  TDocumentsContext& context_;
  QPointer<TForm29> form_;
  QPointer<TForm28> addWindow_;
  int loads_ = 0;
};

}  // namespace zunar::ui
