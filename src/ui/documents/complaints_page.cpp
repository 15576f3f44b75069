#include "ui/documents/complaints_page.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/app/debug_log.h"
#include "core/views/color_roles.h"
#include "core/views/view_action.h"
#include "ui/app/message_box.h"
#include "ui/common/main_window.h"
#include "ui/common/modal.h"
#include "ui/documents/complaint_form.h"
#include "ui/documents/report_printing.h"
#include "ui/views/html_page_loading.h"

namespace zunar::ui {

TForm28::TForm28(TDocumentsContext& context, TForm29& form, QWidget* parent)
    : BorderlessDialog(parent), HtmlViewer(views::CreateHtmlView(contentArea())),
      CancelButton(new QPushButton(tr("Anuluj"), contentArea())), context_(context), form_(form) {
  setObjectName(QStringLiteral("Form28"));
  setTitleCaption(tr(" Wykaz dokumentów z towarem do reklamacji "));
  resize(640, 400);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(HtmlViewer, &views::HtmlView::formSubmitted, this,
          [this](const QString& action, const views::HtmlFormFields&) { HtmlViewerFormSubmit(action); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(0, 0, 0, 8);
  layout->addWidget(HtmlViewer, 1);
  layout->addLayout(buttons);
}

void TForm28::HtmlViewerFormSubmit(const QString& actionText) {
  // The page reports submits through a channel that a disabled window does not stop: a second
  // "Wybierz" while the form is open or the complaint is on its way, or one that arrives after the
  // window has closed, must not file the complaint again.
  if (handling_ || !isVisible()) return;
  handling_ = true;
  const auto release = qScopeGuard([this] { handling_ = false; });
  const auto action = views::ParseAction(actionText.toStdString());
  const auto chosen = action ? documents::ChosenComplaintDocument(*action) : std::nullopt;
  if (chosen) {
    unidok = *chosen;
    if (FormShowModal(&form_) == mrOk) {
      ShowWaitOver(this);
      setEnabled(false);
      documents::SendComplaint(*context_.ordering->settings, form_.Values(), towar, unidok, sending);
      setEnabled(true);
      HideWait();
      app::ShowReport(QString::fromStdString(documents::ComplaintSentMessage(sending)));
    }
  }
  QDialog::done(mrCancel);
}

TComplaintsPage::TComplaintsPage(TDocumentsContext& context, QWidget* parent)
    : QWidget(parent), Button_REKL_1(new QPushButton(tr("Zgłoszone"), this)),
      Button_REKL_3(new QPushButton(tr("Niezakończone"), this)),
      Button_REKL_2(new QPushButton(tr("Zakończone"), this)), HtmlViewer3(views::CreateHtmlView(this)),
      context_(context) {
  setObjectName(QStringLiteral("ComplaintsPage"));
  HtmlViewer3->setObjectName(QStringLiteral("HtmlViewer3"));
  Button_REKL_1->setObjectName(QStringLiteral("Button_REKL_1"));
  Button_REKL_2->setObjectName(QStringLiteral("Button_REKL_2"));
  Button_REKL_3->setObjectName(QStringLiteral("Button_REKL_3"));
  connect(Button_REKL_1, &QPushButton::clicked, this, [this] { ChooseGroup(0); });
  connect(Button_REKL_3, &QPushButton::clicked, this, [this] { ChooseGroup(1); });
  connect(Button_REKL_2, &QPushButton::clicked, this, [this] { ChooseGroup(2); });
  connect(HtmlViewer3, &views::HtmlView::formSubmitted, this,
          [this](const QString& action, const views::HtmlFormFields&) { HtmlViewer3FormSubmit(action); });
  auto* bar = new QHBoxLayout;
  bar->addWidget(Button_REKL_1);
  bar->addWidget(Button_REKL_3);
  bar->addWidget(Button_REKL_2);
  bar->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(HtmlViewer3, 1);
}

TComplaintsPage::~TComplaintsPage() {
  delete addWindow_.data();
  delete form_.data();
}

TForm29* TComplaintsPage::complaintForm() {
  if (!form_) form_ = new TForm29();
  return form_;
}

TForm28* TComplaintsPage::addComplaintWindow() {
  if (!addWindow_) addWindow_ = new TForm28(context_, *complaintForm());
  return addWindow_;
}

void TComplaintsPage::ChooseGroup(int rekl) {
  REKL_ = rekl;
  Load();
}

void TComplaintsPage::Load() {
  TOrderingContext& c = *context_.ordering;
  QWidget* main = window();
  ShowWaitOver(this);
  main->setEnabled(false);
  auto page = documents::LoadComplaints(*c.settings, REKL_, views::CurrentColorRoles());
  if (page) {
    HtmlViewer3->clear();
    views::LoadHtmlPage(*HtmlViewer3, *page);
  }
  main->setEnabled(true);
  HideWait();
  ui::RaiseUnlessModalShowing(main);
  for (auto [button, group] : {std::pair{Button_REKL_1, 0}, {Button_REKL_3, 1}, {Button_REKL_2, 2}}) {
    QFont font = button->font();
    font.setBold(group == REKL_);
    button->setFont(font);
  }
  ++loads_;
  emit loaded();
}

documents::TReportDocument TComplaintsPage::ComplaintDocument() const {
  const std::string nazwarekl =
      documents::ComplainantName(context_.ordering->dane ? context_.ordering->dane->kl_info_obj : app::Json());
  const app::Json& info = reklamacjainfo;
  return documents::LayOutComplaintDocument(
      [&](const std::string& name) { return documents::ComplaintVariable(info, name, nazwarekl); });
}

void TComplaintsPage::HtmlViewer3FormSubmit(const QString& actionText) {
  const std::string text = actionText.toStdString();
  app::debug(text);
  const auto action = views::ParseAction(text);
  if (!action || action->command != "DO_PRINT") return;
  const app::Json complaint = app::Json::parse(action->Param(0), nullptr, false);
  if (!complaint.is_object()) {
    app::debug("DO_PRINT: not a complaint");
    return;
  }
  reklamacjainfo = complaint;
  PreviewReport(ComplaintDocument(), tr("Dokument reklamacji"), this);
}

void TComplaintsPage::FileComplaint(const std::string& towar) {
  TOrderingContext& c = *context_.ordering;
  TForm28* add = addComplaintWindow();
  add->HtmlViewer->clear();
  ShowWaitOver(this);
  auto page = documents::LoadComplaintDocuments(*c.settings, towar, views::CurrentColorRoles());
  HideWait();
  ui::RaiseUnlessModalShowing(window());
  if (!page) {
    app::ShowReport(tr("Brak dokumentów do reklamacji."));
    return;
  }
  add->towar = towar;
  add->HtmlViewer->clear();
  views::LoadHtmlPage(*add->HtmlViewer, *page);
  FormShowModal(add);
}

}  // namespace zunar::ui
