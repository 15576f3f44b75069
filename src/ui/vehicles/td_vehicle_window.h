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
class QTimer;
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

  // The window's operations (also what the user's clicks run). A list below a chosen entry is
  // loaded once per entry: choosing the same entry again keeps it.
  void TecDoc_Get_marki(int carTypeIndex, bool loadModels = true);  // first make selected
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

  // The captions of the shortcut buttons, one per list of node keys.
  static QStringList ShortcutCaptions();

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
  // Loads the list below `list` (or the type information) when it is not loaded for the entry
  // `list` shows; the same when run now or from the event loop.
  void LoadBelow(QComboBox* list);
  void ScheduleLoadBelow(QComboBox* list);
  void EnsureModels();
  void EnsureTypes();
  void EnsureInfo();
  void ListActivated(QComboBox* list);
  bool ListEvent(QComboBox* list, QEvent* event);
  QComboBox* NextList(QComboBox* list) const;
  // A TecDoc request under the wait window; nothing when the user cancelled or the service failed
  // (the user has then been told).
  std::optional<vehicles::TTDOnLineTable> FetchUnderWait(const std::string& path);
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
  std::string modelsFor_, typesFor_, infoFor_;  // the entry the list below was loaded for
  bool loading_ = false;                        // a list request is running: the list events wait
  QComboBox* stepping_ = nullptr;               // an arrow key is moving over this closed list
  QComboBox* steppedList_ = nullptr;            // the list the step timer loads below
  QTimer* stepTimer_ = nullptr;
  std::vector<QComboBox*> pending_;  // lists whose next list is to load from the event loop
  bool listFailed_ = false;          // a list request failed or was cancelled
  int partsPages_ = 0;
  int historyTab_ = -1;
};

}  // namespace zunar::ui
