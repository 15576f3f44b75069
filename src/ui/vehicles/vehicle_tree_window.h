// TFormTREE ("Struktura towarów"): the wholesaler's own products by vehicle. Make, model and type
// come from the local table mmt; the group tree of that vehicle and the products of a group from
// the server ("/TREE/", "/TREEPARTS/"); "Wybierz" positions the offer on the product and closes.
#pragma once

#include <string>

#include "ui/common/borderless_dialog.h"
#include "ui/views/html_view.h"

class QComboBox;
class QPushButton;

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

class TFormTREE : public BorderlessDialog {
  Q_OBJECT
 public:
  explicit TFormTREE(app::TMainForm& form);

  QComboBox* MARKI;
  QComboBox* MODELE;
  QComboBox* TYPY;
  QPushButton* WczytajDrzewko;  // "Wczytaj drzewko kategorii"
  QPushButton* Przerwij;
  views::HtmlView* HtmlTree;
  views::HtmlView* HtmlParts;

  std::string mmt;  // the vehicle code of the last loaded tree

  // Item data roles of the lists: the key (Tklucz) and, for types, the joined entry text.
  static constexpr int kKeyRole = Qt::UserRole;
  static constexpr int kEntryRole = Qt::UserRole + 1;

  void wczytajmarki();
  void Wczytajmodele(const std::string& id_marki);
  void WczytajTypy(const std::string& id_modelu);
  // Shows the level below `parID`; false (the view untouched) when there is none.
  bool ChildViewOnHTML(const std::string& parID);
  void GetParts(const std::string& kat);
  // "Wczytaj drzewko kategorii".
  void LoadTree();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TreeSubmit(const QString& action);
  void PartsSubmit(const QString& action);
  void ClearViews();
  std::string KeyOf(QComboBox* list) const;

  app::TMainForm& form_;
  int makeRow_ = -1;
  std::string modelsOf_, typesOf_;  // the keys the model and type lists were loaded for
};

}  // namespace zunar::ui
