// Grid models of the document pages: the documents of a kind (MAGAZYN, NUMER DOKUMENTU, DATA,
// NETTO, BRUTTO, WALUTA) and the positions of a document (SYMBOL, NAZWA, ILOŚĆ, VAT, NETTO, BRUTTO).
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "core/documents/document_lists.h"

namespace zunar::ui {

class TDocumentTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setRows(std::vector<documents::TDocumentRow> rows);
  const std::vector<documents::TDocumentRow>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<documents::TDocumentRow> rows_;
};

class TPositionsTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setRows(std::vector<documents::TPositionRow> rows);
  const std::vector<documents::TPositionRow>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<documents::TPositionRow> rows_;
};

}  // namespace zunar::ui
