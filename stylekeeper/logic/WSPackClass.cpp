/*
 * Reads a style's wholesale pack, its code and one line per PLU, shows the lines in a colour and
 * size grid, and decides for each PLU whether a save writes a line and with what quantity.
 * ReadLines feeds both PlaceLines and Decide; Decide compares the cell with its loaded text and
 * the loaded line with the line stored now.
 */
#include "WSPackClass.h"

#include "ColourSizeGridClass.h"
#include "KvDb.h"
#include "KvEditBaseline.h"

QString TWSPackClass::PackCodeSQL(const QString& style) {
  return "select barcode from wspacks where style = " + kdb::sql::Quote(style);
}

QString TWSPackClass::PackLinesSQL(const QString& style) {
  // The join through PRODUCTS selects the lines by style, since WSPACKLINES is matched by PLU.
  return "select wspacklines.plu, products.root_plu, wspacklines.qty, wspacklines.barcode from wspacklines"
         " inner join products on (wspacklines.plu = products.plu) where products.style = " +
         kdb::sql::Quote(style) + " order by products.root_plu, wspacklines.plu";
}

TWSPackClass::Lines TWSPackClass::ReadLines(kdb::DataSet& rows) {
  Lines lines;
  for (rows.First(); !rows.Eof(); rows.Next())
    lines.insert(rows.FieldByName("plu").AsString(),
                 {static_cast<int>(rows.FieldByName("qty").AsInteger()), rows.FieldByName("barcode").AsString()});
  return lines;
}

void TWSPackClass::PlaceLines(const Lines& lines, TColourSizeGridClass& grid) {
  // Every size cell starts at "0", so a PLU without a line shows 0.
  grid.FillSizeCells("0");
  // A PLU is its root PLU followed by two size digits.
  for (auto it = lines.cbegin(); it != lines.cend(); ++it)
    grid.PlaceByPLU(it.key().left(it.key().size() - 2), it.key(), QString::number(it.value().qty));
}

TWSPackClass::Write TWSPackClass::Decide(const QString& plu, const QString& cellText, const QString& loadedText,
                                         const std::optional<Line>& loaded, const std::optional<Line>& stored,
                                         const QString& packCode) {
  // An untouched cell is written only when no line is stored now or the stored line carries
  // another pack's code.
  if (cellText == loadedText) {
    if (!stored) return {true, TColourSizeGridClass::QuantityOf(cellText)};
    // A line left with another pack's code joins this pack as it stands.
    if (stored->barcode != packCode) return {true, stored->qty};
    // Untouched and already in this pack: nothing to write.
    return {};
  }
  const auto qty = [](const std::optional<Line>& l) { return l ? std::optional<int>(l->qty) : std::nullopt; };
  // A changed cell is refused when the stored quantity differs from the loaded one, a missing line
  // counting as none: loaded 4 and stored 6 throws even if 6 was typed.
  if (qty(stored) != qty(loaded)) throw kdb::EditConflict("QTY", "The pack quantity of PLU " + plu);
  return {true, TColourSizeGridClass::QuantityOf(cellText)};
}
