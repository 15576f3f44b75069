// TFORM_GRUPY: the group filter window. Two lists from tervin.db3, parent groups and groups, of
// which at most one has a choice; "Filtruj" hands the chosen group symbols and the filter button's
// caption to `applyFilter`, which builds temp.baz and shows it in the offer (and closes the window
// when it has run).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/common/borderless_dialog.h"

class QComboBox;
class QPushButton;

namespace zunar::ui {

class TFORM_GRUPY : public BorderlessDialog {
  Q_OBJECT
 public:
  explicit TFORM_GRUPY(std::filesystem::path database, QWidget* parent = nullptr);

  QComboBox* NGRT_ComboBox;  // parent groups; item data: the id
  QComboBox* GRT_ComboBox;   // groups; item data: the symbol
  QPushButton* GRUPA_BUTTON;  // "Filtruj"
  QPushButton* PrzerwijButton;

  // Builds the filter for `symbols`; `caption` names it on the filter button.
  std::function<void(const std::vector<std::string>& symbols, const QString& caption)> applyFilter;

  // Empties and refills both lists from the database.
  void fillLists();

 public slots:
  // "Filtruj".
  void filter();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::filesystem::path database_;
};

}  // namespace zunar::ui
