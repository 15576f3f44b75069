/*
 * Two read-only table models over vectors of rows. Each one replaces its whole vector in setRows
 * inside a model reset, reports six columns at the top level only, and maps column numbers to row
 * fields for display and to fixed alignments. Headers exist only in the horizontal orientation;
 * any other role, orientation or unknown column yields an empty QVariant.
 */
#include "ui/documents/document_table_models.h"

namespace zunar::ui {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Resetting around the replacement makes attached views drop their selection and rebuild, which is
// why the callers select row 0 again afterwards.
void TDocumentTableModel::setRows(std::vector<documents::TDocumentRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int TDocumentTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent would be a cell's child, and this table is flat, so such a parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TDocumentTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant TDocumentTableModel::data(const QModelIndex& index, int role) const {
  // Rejects indexes that point past the current rows, such as ones left from before a reset.
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const documents::TDocumentRow& r = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::TextAlignmentRole) {
    switch (index.column()) {
      // Warehouse, date and currency are centred; net and gross amounts are right-aligned so their
      // digits line up.
      case 0: case 2: case 5: return int(Qt::AlignCenter);
      case 3: case 4: return int(Qt::AlignRight | Qt::AlignVCenter);
      default: return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  // Alignment is answered above; every role other than display returns empty from here.
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case 0: return Q(r.MG);
    case 1: return Q(r.NUMER);
    case 2: return Q(r.DATA);
    case 3: return Q(r.NETTO);
    case 4: return Q(r.BRUTTO);
    case 5: return Q(r.WALUTA);
  }
  return {};
}

QVariant TDocumentTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case 0: return tr("MAGAZYN");
    case 1: return tr("NUMER DOKUMENTU");
    case 2: return tr("DATA");
    case 3: return tr("NETTO");
    case 4: return tr("BRUTTO");
    case 5: return tr("WALUTA");
  }
  return {};
}

void TPositionsTableModel::setRows(std::vector<documents::TPositionRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int TPositionsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TPositionsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant TPositionsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const documents::TPositionRow& r = rows_[static_cast<std::size_t>(index.row())];
  // Columns 2 to 5 (ILOŚĆ, VAT, NETTO, BRUTTO) are right-aligned, and symbol and name are
  // left-aligned.
  if (role == Qt::TextAlignmentRole)
    return index.column() >= 2 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    // Symbol and name come through SYMBOLUTF and NAZWAUTF rather than straight from the row's
    // fields.
    case 0: return Q(documents::SYMBOLUTF(r));
    case 1: return Q(documents::NAZWAUTF(r));
    case 2: return Q(r.ILOSC);
    case 3: return Q(r.VAT);
    case 4: return Q(r.NETTO);
    case 5: return Q(r.BRUTTO);
  }
  return {};
}

QVariant TPositionsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case 0: return tr("SYMBOL");
    case 1: return tr("NAZWA");
    case 2: return tr("ILOŚĆ");
    case 3: return tr("VAT");
    case 4: return tr("NETTO");
    case 5: return tr("BRUTTO");
  }
  return {};
}

}  // namespace zunar::ui
