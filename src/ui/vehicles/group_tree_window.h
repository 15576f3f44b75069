// TForm30 ("Struktura towarów"): the server's product-group tree for no particular vehicle as a
// tree control, and the products of a leaf group. "Wybierz" positions the offer on the product
// and closes the window, as in the vehicle tree.
#pragma once

#include <string>

#include "ui/common/borderless_dialog.h"
#include "ui/views/html_view.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

class TForm30 : public BorderlessDialog {
  Q_OBJECT
 public:
  explicit TForm30(app::TMainForm& form);

  QTreeWidget* Drzewo;
  views::HtmlView* HtmlParts;

  static constexpr int kKeyRole = Qt::UserRole;  // the group key (Tklucz)

  void getTree();
  void GetParts(const std::string& kat);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ItemDoubleClicked(QTreeWidgetItem* item);
  void PartsSubmit(const QString& action);

  app::TMainForm& form_;
};

}  // namespace zunar::ui
