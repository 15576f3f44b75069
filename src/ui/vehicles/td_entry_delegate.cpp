/*
 * Draws the entries of the vehicle lists. Each row gets a background alternating by row, a
 * selection colour that depends on focus, and the parts HistoryParts splits from the kEntryRole
 * text, each at a fixed pixel offset chosen by the delegate's kind. Type and History entries use
 * two lines and ask for 44 px rows; Make and Model use 22.
 */
#include "ui/vehicles/td_entry_delegate.h"

#include <QPainter>

#include "core/vehicles/td_history.h"
#include "core/views/color_roles.h"

namespace zunar::ui {

namespace {

// The colour role holds red in the lowest byte, green in the next and blue in the third: for
// example, 0x00FF8040 gives RGB(0x40, 0x80, 0xFF).
QColor FromRole(views::TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QSize TdEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize base = QStyledItemDelegate::sizeHint(option, index);
  // Only the height is fixed by kind; the width is the style's own.
  const int height = (kind_ == Kind::Type || kind_ == Kind::History) ? 44 : 22;
  return {base.width(), height};
}

void TdEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // save/restore keeps this item's pen and font changes from carrying over to the next item.
  painter->save();
  const bool selected = option.state & QStyle::State_Selected;
  // The selection counts as focused when the item has focus or the list widget itself does.
  const bool focused = option.state & QStyle::State_HasFocus || (option.widget && option.widget->hasFocus());
  // Odd rows use the palette's base colour and even rows (0, 2, …) the alternateRow role.
  QColor background = index.row() % 2 == 1 ? option.palette.base().color() : FromRole(views::CurrentColorRoles().alternateRow);
  QColor text = option.palette.text().color();
  if (selected) {
    background = focused ? QColor(0xFD, 0xF3, 0x77) : QColor(0xEF, 0xB4, 0x27);
    text = QColor(0x09, 0x3D, 0xA0);
  }
  painter->fillRect(option.rect, background);
  painter->setPen(text);

  // The indexes used below require enough parts: one for Make, two for Model, six for Type (p[2]
  // is not drawn) and nine for History.
  const std::vector<std::string> p = vehicles::HistoryParts(index.data(kEntryRole).toString().toStdString());
  QFont big = option.font;
  big.setPointSize(9);
  QFont small = option.font;
  small.setPointSize(8);
  const QRect r = option.rect;
  // Draws one text at offset (x, y) inside a box 20 px high that runs from x to the row's right
  // edge.
  auto at = [&](const QFont& font, int x, int y, const QString& s) {
    painter->setFont(font);
    painter->drawText(QRect(r.left() + x, r.top() + y, r.width() - x, 20), Qt::AlignLeft | Qt::AlignTop, s);
  };
  switch (kind_) {
    case Kind::Make:
      at(big, 6, 3, Q(p[0]));
      break;
    case Kind::Model:
      at(big, 6, 3, Q(p[0]));
      at(big, 190, 3, Q(p[1]));
      break;
    case Kind::Type:
      at(big, 6, 3, Q(p[0]));
      at(big, 190, 3, Q(p[1]));
      at(small, 6, 25, tr("Moc : ") + Q(p[3]) + tr(" [KW]/ ") + Q(p[4]) + tr(" [kM]"));
      at(small, 140, 25, tr("Silnik : ") + Q(p[5]));
      break;
    case Kind::History:
      at(big, 6, 3, Q(p[0] + " " + p[1]));
      at(big, 266, 3, Q(p[2]));
      at(big, 396, 3, Q(p[3]));
      at(big, 616, 3, Q(p[4]));
      at(small, 6, 25, tr("Moc : ") + Q(p[6]) + tr(" [KW]/ ") + Q(p[7]) + tr(" [kM]"));
      at(small, 170, 25, tr("Pojemność : ") + Q(p[5]) + QStringLiteral("   ") + tr("Silnik : ") + Q(p[8]));
      break;
  }
  painter->restore();
}

}  // namespace zunar::ui
