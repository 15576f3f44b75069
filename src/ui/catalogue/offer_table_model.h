// The Qt model of the offer grid `KATALOG_OFERTA_GRID`: a thin view over the catalogue's row
// model. Qt asks only for the rows it paints, and the row model reaches any row of the index
// order directly, so a million products scroll without reading the table through and without
// asking the server for anything.
#pragma once

#include <QAbstractTableModel>

#include "core/catalogue/offer_row_model.h"

namespace zunar::ui {

class TOfferTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TOfferTableModel(catalogue::OfferRowModel& rows, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  catalogue::OfferRowModel& rows() const { return *rows_; }
  // The product of grid row n (nullptr past the end).
  std::shared_ptr<const catalogue::OfferRow> rowAt(int n) const;

  // The order or the table changed: the view asks everything again.
  void reload();
  // Shows other rows (the offer switched between noferta.dbf and the group filter's table).
  void setRows(catalogue::OfferRowModel& rows);

 private:
  catalogue::OfferRowModel* rows_;
};

// A price as the grid shows it: two decimals with the locale's decimal separator.
QString OfferPriceText(double value);

}  // namespace zunar::ui
