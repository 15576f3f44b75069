/*
 * Creates the five document sub-pages inside the main form's document slots, points the form's
 * load hooks at them, and links the information panel's complaint button to the complaints page.
 * The object records itself as a dynamic property of the form so DocumentWindowsOf can find it.
 * The destructor clears that property, resets only the hooks it installed, and deletes any pages
 * still alive. All pages hold a reference to the one TDocumentsContext kept here, and the
 * destructor deletes them before that member is destroyed.
 */
#include "ui/documents/document_windows.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>

#include "ui/app/main_form.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/documents/complaints_page.h"
#include "ui/documents/document_list_page.h"
#include "ui/documents/settlements_page.h"
#include "ui/product/info_panel.h"

namespace zunar::ui {
namespace {

using Tab = app::TMainForm::DocumentTab;

template <class Page>
Page* Place(app::TMainForm& form, Tab tab, Page* page) {
  // Adds page to the slot's layout and returns it, so creating and placing fit in one expression;
  // the slot must already have a layout.
  form.documentSlot(tab)->layout()->addWidget(page);
  return page;
}

const char* const kProperty = "zunarDocumentWindows";

}  // namespace

TDocumentWindows::TDocumentWindows(app::TMainForm& form, TOrderingContext& context, TCataloguePage* catalogue,
                                   QObject* owner)
    : QObject(owner), form_(form) {
  context_.ordering = &context;
  context_.programFolder = form.paths().programFiles;
  using documents::DocumentKind;
  reservations_ = Place(form, Tab::Reservations,
                        new TDocumentListPage(DocumentKind::Reservations, context_, form.documentSlot(Tab::Reservations)));
  deliveryNotes_ = Place(
      form, Tab::DeliveryNotes,
      new TDocumentListPage(DocumentKind::DeliveryNotes, context_, form.documentSlot(Tab::DeliveryNotes)));
  invoices_ = Place(form, Tab::Invoices,
                    new TDocumentListPage(DocumentKind::Invoices, context_, form.documentSlot(Tab::Invoices)));
  settlements_ = Place(form, Tab::Settlements, new TSettlementsPage(context_, form.documentSlot(Tab::Settlements)));
  complaints_ = Place(form, Tab::Complaints, new TComplaintsPage(context_, form.documentSlot(Tab::Complaints)));

  // E-invoices only for accounts that have them.
  invoices_->ElfvButton->setVisible(form.connection.switches.fakturaElektroniczna);

  // A hook somebody else set (a test recording the calls) is left to them.
  auto install = [this](std::function<void()>& hook, std::function<void()> load) {
    // A hook that is already set is left alone and not recorded, so the destructor never clears
    // it.
    if (hook) return;
    hook = std::move(load);
    // The hook's address is stored, so the form's hooks must outlive this object for the
    // destructor to reset them.
    installed_.push_back(&hook);
  };
  install(form.hooks.WczytajREZ, [this] { reservations_->Load(); });
  install(form.hooks.WczytajDD, [this] { deliveryNotes_->Load(); });
  install(form.hooks.WczytajFAK, [this] {
    form_.repaint();
    QCoreApplication::processEvents();
    // Invoices load through the button click, so the month and year chosen in the boxes apply; the
    // form is repainted and pending events are processed first.
    invoices_->GetButton->click();
  });
  install(form.hooks.WczytajROZ, [this] { settlements_->Load(); });
  install(form.hooks.WczytajREKL, [this] { complaints_->Button_REKL_1->click(); });
  if (catalogue != nullptr && catalogue->InfoPanel != nullptr) {
    connect(catalogue->InfoPanel->ComplaintButton, &QPushButton::clicked, this, [this, catalogue] {
      const auto row = catalogue->currentRow();
      // Nothing happens when the catalogue has no current row.
      if (row) complaints_->FileComplaint(row->NUMER);
    });
  }
  // Stored as a QObject* and read back with qobject_cast, so a value of any other type reads as
  // null.
  form.setProperty(kProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

TDocumentWindows::~TDocumentWindows() {
  // Hooks are cleared first, so none of them can call into a page being deleted.
  for (std::function<void()>* hook : installed_) *hook = nullptr;
  form_.setProperty(kProperty, QVariant());
  // data() is null for a page already destroyed along with its slot, and deleting null does
  // nothing.
  delete reservations_.data();
  delete deliveryNotes_.data();
  delete invoices_.data();
  delete settlements_.data();
  delete complaints_.data();
}

TDocumentListPage* TDocumentWindows::reservations() const { return reservations_; }
TDocumentListPage* TDocumentWindows::deliveryNotes() const { return deliveryNotes_; }
TDocumentListPage* TDocumentWindows::invoices() const { return invoices_; }
TSettlementsPage* TDocumentWindows::settlements() const { return settlements_; }
TComplaintsPage* TDocumentWindows::complaints() const { return complaints_; }

TDocumentWindows* InstallDocumentWindows(app::TMainForm& form, TOrderingContext& context, TCataloguePage* catalogue,
                                         QObject* owner) {
  // Ownership passes to owner through the QObject parent.
  return new TDocumentWindows(form, context, catalogue, owner);
}

TDocumentWindows* DocumentWindowsOf(const app::TMainForm& form) {
  return qobject_cast<TDocumentWindows*>(form.property(kProperty).value<QObject*>());
}

}  // namespace zunar::ui
