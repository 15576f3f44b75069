// How the vehicle window's lists draw their entries: alternating backgrounds, the selection in
// yellow (orange while the list has no focus), and the parts of an entry at fixed places: a
// model's period beside its name, a type's power and engine on a second line, a history entry's
// vehicle in two lines.
#pragma once

#include <QStyledItemDelegate>

namespace zunar::ui {

class TdEntryDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Kind { Make, Model, Type, History };
  // The entry text ("//" between its parts) is read from this role.
  static constexpr int kEntryRole = Qt::UserRole + 1;

  TdEntryDelegate(Kind kind, QObject* parent = nullptr) : QStyledItemDelegate(parent), kind_(kind) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Kind kind_;
};

}  // namespace zunar::ui
