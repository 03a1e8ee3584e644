/*
 * Builds the statements that read a size scale's ratios and their total, reads the ratios in
 * order, and fills a colour and size grid with quantity times ratio. Fill works out and checks
 * every size's figure before it touches the grid, so a fill either writes every size cell that has
 * a PLU or writes none.
 */
#include "RatioFillClass.h"

#include <cmath>

#include "BranchStockClass.h"
#include "KvDb.h"

QString TRatioFillClass::RatiosSQL(const QString& scaleId) {
  // ID breaks ties between sizes of equal offset, keeping the order stable.
  return "SELECT RATIO FROM SIZES WHERE SIZESSCALE_ID = " + kdb::sql::Int(scaleId) + " ORDER BY \"offset\", ID";
}

QString TRatioFillClass::RatioTotalSQL(const QString& scaleId) {
  return "SELECT SUM(RATIO) AS TOTAL FROM SIZES WHERE SIZESSCALE_ID = " + kdb::sql::Int(scaleId);
}

std::vector<double> TRatioFillClass::ReadRatios(kdb::DataSet& rows) {
  std::vector<double> ratios;
  for (rows.First(); !rows.Eof(); rows.Next()) ratios.push_back(rows.FieldByName("RATIO").AsFloat());
  return ratios;
}

qint64 TRatioFillClass::CellFigure(qint64 quantity, double ratio) {
  // llround rounds halves away from zero: 3 times 0.5 gives 2.
  return std::llround(static_cast<double>(quantity) * ratio);
}

bool TRatioFillClass::Fill(TColourSizeGridClass& grid, qint64 quantity, const std::vector<double>& ratios,
                           QString* why) {
  std::vector<QString> figures;
  for (int i = 0; i < grid.SizeCount(); ++i) {
    // A size beyond the ratio list gets ratio 0, so its cells become 0.
    const double ratio = i < static_cast<int>(ratios.size()) ? ratios[size_t(i)] : 0.0;
    const double exact = static_cast<double>(quantity) * ratio;
    // A product that is not finite or reaches 4e18 is not rounded, as it could exceed qint64; the
    // empty figure then fails the check below.
    const QString figure = std::isfinite(exact) && std::fabs(exact) < 4e18 ? QString::number(CellFigure(quantity, ratio))
                                                                             : QString();
    // The first figure that fails stops the fill before any cell has been set.
    if (!TBranchStockClass::QuantityValue(figure) || figure.isEmpty()) {
      if (why)
        *why = QString::number(quantity) + " times the ratio of size " +
               grid.Cell(TColourSizeGridClass::kFirstSizeCol + i, 0) + " is too large for a quantity.";
      return false;
    }
    figures.push_back(figure);
  }
  for (int row = TColourSizeGridClass::kFirstColourRow; row <= grid.LastColourRow(); ++row)
    for (int i = 0; i < grid.SizeCount(); ++i)
      if (grid.HasPLU(TColourSizeGridClass::kFirstSizeCol + i, row))
        grid.SetCell(TColourSizeGridClass::kFirstSizeCol + i, row, figures[size_t(i)]);
  return true;
}
