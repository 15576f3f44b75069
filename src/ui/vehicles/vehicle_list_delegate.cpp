/*
 * Paints each entry of the make, model and type lists itself instead of using the style's drawing.
 * sizeHint sets the row height by kind, and paint draws the background, the bold name and, for
 * long names, the period split off at x 260. For type entries it also draws two small lines taken
 * from the entry text stored under TFormTREE::kEntryRole.
 */
#include "ui/vehicles/vehicle_list_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include "core/views/color_roles.h"
#include "ui/vehicles/vehicle_tree_window.h"

namespace zunar::ui {
namespace {

// Length of the period at the end of a model or type name; model entries show only the last 8 of
// these characters.
constexpr int kPeriodLength = 15;

QColor FromTColor(views::TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

TVehicleListDelegate::TVehicleListDelegate(Kind kind, QObject* parent) : QStyledItemDelegate(parent), kind_(kind) {}

QSize TVehicleListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // Type rows are 50 px high so that the two engine lines at y 16 and y 30 fit under the name.
  size.setHeight(kind_ == Kind::Type ? 50 : 30);
  return size;
}

void TVehicleListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  painter->save();
  const QRect r = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const bool focused = option.widget && option.widget->hasFocus();
  // Rows 1, 3, 5 use the palette's base colour; rows 0, 2, 4 use the alternate-row colour.
  QColor background = index.row() % 2 ? option.palette.color(QPalette::Base)
                                       : FromTColor(views::CurrentColorRoles().alternateRow);
  QColor text = option.palette.color(QPalette::Text);
  if (selected) {
    // The selection colour differs by whether the list widget has the focus.
    background = focused ? QColor(0xFD, 0xF3, 0x77) : QColor(0xEF, 0xB4, 0x27);
    text = QColor(0x09, 0x3D, 0xA0);
  }
  painter->fillRect(r, background);
  painter->setPen(text);
  QFont bold = option.font;
  bold.setBold(true);
  painter->setFont(bold);

  const QString whole = index.data(Qt::DisplayRole).toString();
  const int top = kind_ == Kind::Make ? 6 : 3;
  const QFontMetrics metrics(bold);
  auto drawAt = [&](int x, int y, const QString& s, const QFontMetrics& m) {
    painter->drawText(QPoint(r.left() + x, r.top() + y + m.ascent()), s);
  };
  // Makes, the first row and names of 15 characters or fewer are drawn whole. Example: a
  // 25-character type name gives its first 10 characters, trimmed, at x 10 and its last 15 at x
  // 260.
  if (kind_ == Kind::Make || index.row() == 0 || whole.size() <= kPeriodLength) {
    drawAt(10, top, whole, metrics);
  } else {
    const QString name = whole.left(whole.size() - kPeriodLength).trimmed();
    const QString period = kind_ == Kind::Model ? whole.right(8) : whole.right(kPeriodLength);
    drawAt(10, top, name, metrics);
    drawAt(260, top, period, metrics);
  }
  // Entries starting with '*' carry no entry text. The text is split on "//": parts 1 to 4 give
  // cylinders, valves, kW and KM, part 6 the engine; a missing part shows as empty.
  if (kind_ == Kind::Type && !whole.startsWith(QLatin1Char('*'))) {
    const QStringList parts = index.data(TFormTREE::kEntryRole).toString().split(QStringLiteral("//"));
    auto part = [&parts](int i) { return i < parts.size() ? parts[i] : QString(); };
    QFont small = option.font;
    small.setPointSize(8);
    small.setBold(false);
    painter->setFont(small);
    const QFontMetrics m(small);
    drawAt(25, 16,
           TFormTREE::tr(" Cylindry :") + part(1) + TFormTREE::tr("   Zawory:") + part(2) + TFormTREE::tr("   Moc:") +
               part(3) + QStringLiteral(" KW ") + part(4) + QStringLiteral(" KM "),
           m);
    drawAt(25, 30, TFormTREE::tr(" Silnik :") + part(6), m);
  }
  painter->restore();
}

}  // namespace zunar::ui
