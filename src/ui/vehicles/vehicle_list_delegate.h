// Drawing of the vehicle tree's make, model and type entries: bold names, the production period
// (the last 15 characters of a model or type name) at the right, and for types two more lines
// with the engine data. Odd entries on the list colour, even ones on the offer's alternate row
// colour, the selection in yellow.
#pragma once

#include <QStyledItemDelegate>

namespace zunar::ui {

class TVehicleListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Kind { Make, Model, Type };
  TVehicleListDelegate(Kind kind, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Kind kind_;
};

}  // namespace zunar::ui
