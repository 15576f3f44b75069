// TTDFormpoj: the TecDoc vehicle window. Kind, make, model and type with the type's technical
// data; the history of looked-up vehicles ("Historia"); the category tree with its search and
// shortcut buttons; then the suppliers of a category, the criteria filter and the parts list with
// the item window. Created once per session and kept, so what was chosen stays chosen.
#pragma once

#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/vehicles/td_vehicle.h"
#include "ui/common/borderless_dialog.h"
#include "ui/views/html_view.h"
#include "ui/vehicles/td_session.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zunar::ui {

class TFormItem;

class TTDFormpoj : public BorderlessDialog {
  Q_OBJECT
 public:
  TTDFormpoj(const TTdSession& session, QWidget* parent = nullptr);
  ~TTDFormpoj() override;

  int CarTypeIndex = 0;
  std::vector<vehicles::TdTreeItem> TreeItems;
  std::optional<vehicles::TTDOnLineTable> PerDlnrResults;
  QPointer<TFormItem> ItemForm;

  QPushButton* CofnijButton;   // "<< Cofnij"
  QPushButton* PrzerwijButton; // "Przerwij"
  QWidget* VehiclePanel;
  QWidget* CategoryPanel;
  QWidget* SuppliersPanel;
  QWidget* PartsPanel;
  QWidget* ItemCard;
  QWidget* HistoryPanel;
  QPushButton* OsoboweButton;
  QPushButton* CiezaroweButton;
  QComboBox* Marki;
  QComboBox* Modele;
  QComboBox* Typy;
  views::HtmlView* InfoView;
  QPushButton* KategorieButton;  // "Kategorie części >>"
  QLineEdit* TreeSearch;
  QListWidget* TreeResults;
  QTreeWidget* Tree;
  std::vector<QPushButton*> ShortcutButtons;
  QPushButton* ProducenciButton;  // "Wykaz producentów >>"
  views::HtmlView* SuppliersView;
  views::HtmlView* PartsView;
  QListWidget* HistoryList;

  // The window's operations (also what the user's clicks run).
  void TecDoc_Get_marki(int carTypeIndex);
  void SelectMake(int index);   // selects and loads the models (first selected)
  void SelectModel(int index);  // selects and loads the types (first selected)
  void SelectType(int index);   // selects and loads the type information
  void KategorieClick();
  bool FindINTree(const std::string& kod, bool selected);
  void ShortcutClick(std::size_t button);
  void ProducenciClick();
  void SelectFromTree(const std::string& st, const std::string& typ);
  void SuppliersLinkClicked(const QString& href);
  void PartsSubmitted(const QString& action, const views::HtmlFormFields& fields);
  void CofnijClick();
  void ShowHistory(bool show);
  void HistoryDoubleClicked(int row);
  void TreeSearchChanged(const QString& text);
  void TreeResultDoubleClicked(int row);

  // Which of the four panels show.
  std::vector<bool> panelsShown() const;
  // Whether the last suppliers list and parts page came from the server (for tests).
  int partsPagesDrawn() const { return partsPages_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Clear_Marki();
  void Clear_Modele();
  void Clear_Typy();
  void Clear_Info();
  void Clear_Tree();
  void setPanels(bool vehicle, bool category, bool suppliers, bool parts);
  void setHistoryTab(bool visible);
  void DrawParts(vehicles::TTDOnLineTable table, const std::string& nazwa,
                 std::optional<std::vector<std::string>> outs);
  void PrepareCriteria(const vehicles::TTDOnLineTable& parts, const std::string& nazwa);
  void PartButtons(const views::HtmlFormFields& fields);
  void ShowItem(const views::HtmlFormFields& fields);
  void placeOverlays();
  std::string selectedKey(QComboBox* list) const;
  std::string selectedTypeKey() const { return selectedKey(Typy); }

  TTdSession session_;
  int partsPages_ = 0;
  int historyTab_ = -1;
};

}  // namespace zunar::ui
