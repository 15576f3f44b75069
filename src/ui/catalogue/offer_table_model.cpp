/*
 * Exposes a catalogue OfferRowModel to Qt views as a flat table. Column count, titles and
 * alignment come from kOfferColumns; the cells show symbol, name, and net and gross prices, with
 * alternating row colours. setRows swaps the rows under a model reset, and reload forces views to
 * read the same rows again.
 */
#include "ui/catalogue/offer_table_model.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

#include <limits>

#include "core/catalogue/offer_grid_layout.h"
#include "core/catalogue/offer_number_format.h"

namespace zunar::ui {

namespace {

// Unpacks 0xRRGGBB: 0x3366CC gives red 51, green 102, blue 204.
QColor ColourOf(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

QString OfferPriceText(double value) {
  const QString point = QLocale().decimalPoint();
  // The locale's decimal point is used when it is one ASCII character, otherwise '.';
  // FormatDecimal is asked for 2 decimals.
  const char separator = point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
  return QString::fromStdString(catalogue::FormatDecimal(value, 2, separator));
}

TOfferTableModel::TOfferTableModel(catalogue::OfferRowModel& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(&rows) {}

int TOfferTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  const std::uint64_t count = rows_->RowCount();
  // Counts beyond INT_MAX are clamped to INT_MAX, the most a Qt model can report.
  return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
}

int TOfferTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(catalogue::kOfferColumns.size());
}

std::shared_ptr<const catalogue::OfferRow> TOfferTableModel::rowAt(int n) const {
  // Negative rows give null rather than wrapping to a huge unsigned index.
  if (n < 0) return nullptr;
  return rows_->Row(static_cast<std::uint64_t>(n));
}

QVariant TOfferTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole: {
      const auto row = rowAt(index.row());
      // A row that cannot be read shows as an empty cell.
      if (!row) return {};
      switch (index.column()) {
        case 0: return QString::fromStdString(row->SYMBOLUTF);
        case 1: return QString::fromStdString(row->NAZWAUTF);
        case 2: return OfferPriceText(row->k_netto);
        case 3: return OfferPriceText(row->k_brutto);
        // Only columns 0 to 3 have text.
        default: return {};
      }
    }
    case Qt::TextAlignmentRole:
      if (catalogue::kOfferColumns[static_cast<std::size_t>(index.column())].rightAlignedTitle)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Odd rows take the alternate colour, even rows the plain one.
      return QBrush(ColourOf(index.row() % 2 ? catalogue::kOfferAlternateRowColour : catalogue::kOfferRowColour));
    default:
      return {};
  }
}

QVariant TOfferTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal headers within the column count have data.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const catalogue::OfferColumn& column = catalogue::kOfferColumns[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return QString::fromLatin1(column.title);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue((column.rightAlignedTitle ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return {};
}

void TOfferTableModel::setRows(catalogue::OfferRowModel& rows) {
  // The reset brackets the pointer swap, so views stop using the old rows before rows_ changes.
  beginResetModel();
  rows_ = &rows;
  endResetModel();
}

void TOfferTableModel::reload() {
  // An empty reset makes views reread rows that have changed in place.
  beginResetModel();
  endResetModel();
}

}  // namespace zunar::ui
