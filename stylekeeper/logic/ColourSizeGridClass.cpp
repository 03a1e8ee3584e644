/*
 * Keeps the colour-by-size grid's texts in a TGridCells store and works on them by position only.
 * Layout writes root PLUs, colour values and names into the first three columns and size names
 * into row 0. Every other method finds its cells from the store's size: the last colour row is
 * RowCount-2 and the last size column ColCount-2. A cell's PLU is derived from its row's root PLU
 * and its size offset. Once given, plus_ decides which size cells exist for filling, pasting,
 * selecting and listing. Totals are recomputed by Sum and never read back.
 */
#include "ColourSizeGridClass.h"

#include <QHash>

#include <algorithm>

#include "Format.h"

// ----- TCellTable ------------------------------------------------------------------

void TCellTable::Reset(int colCount, int rowCount) {
  colCount_ = std::max(0, colCount);
  // Negative counts clamp to 0, and every row is resized to the column count, so Cell and SetCell
  // can index any in-range cell without a further check.
  rows_.assign(static_cast<size_t>(std::max(0, rowCount)), QStringList());
  for (QStringList& row : rows_) row.resize(colCount_);
}

QString TCellTable::Cell(int col, int row) const {
  // Outside the table the answer is an empty QString, so callers may probe past the edges.
  if (row < 0 || row >= RowCount() || col < 0 || col >= colCount_) return QString();
  return rows_[size_t(row)][col];
}

void TCellTable::SetCell(int col, int row, const QString& text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= colCount_) return;
  rows_[size_t(row)][col] = text;
}

// ----- layout --------------------------------------------------------------------------

void TColourSizeGridClass::Layout(const std::vector<Colour>& colours, const QStringList& sizeNames) {
  const int m = static_cast<int>(colours.size());
  const int n = static_cast<int>(sizeNames.size());
  // Three leading columns plus a TOTALS column, and a header row plus a TOTALS row; for example 1
  // colour and 3 sizes give 7 columns and 3 rows, with sizes in columns 3..5.
  cells_.Reset(n + 4, m + 2);
  for (int k = 0; k < m; ++k) {
    const Colour& c = colours[size_t(k)];
    cells_.SetCell(kRootPLUCol, k + kFirstColourRow, c.rootPLU);
    cells_.SetCell(kColourValueCol, k + kFirstColourRow, c.colourValue);
    cells_.SetCell(kColourNameCol, k + kFirstColourRow, c.colourName);
  }
  for (int i = 0; i < n; ++i) cells_.SetCell(kFirstSizeCol + i, 0, sizeNames[i]);
  // The TOTALS markers are part of the layout, and HasLayout checks them as well.
  cells_.SetCell(kColourNameCol, TotalsRow(), kTotals);
  cells_.SetCell(TotalsCol(), 0, kTotals);
}

bool TColourSizeGridClass::HasLayout(const std::vector<Colour>& colours, const QStringList& sizeNames) const {
  const int m = static_cast<int>(colours.size());
  const int n = static_cast<int>(sizeNames.size());
  // A size mismatch returns false before any cell is compared.
  if (cells_.RowCount() != m + 2 || cells_.ColCount() != n + 4) return false;
  for (int k = 0; k < m; ++k) {
    const Colour& c = colours[size_t(k)];
    const int row = k + kFirstColourRow;
    if (cells_.Cell(kRootPLUCol, row) != c.rootPLU || cells_.Cell(kColourValueCol, row) != c.colourValue ||
        cells_.Cell(kColourNameCol, row) != c.colourName)
      return false;
  }
  for (int i = 0; i < n; ++i)
    if (cells_.Cell(kFirstSizeCol + i, 0) != sizeNames[i]) return false;
  return cells_.Cell(kColourNameCol, TotalsRow()) == kTotals && cells_.Cell(TotalsCol(), 0) == kTotals;
}

// Clamped so that a store not yet laid out (0 rows) gives 0 colours rather than -2.
int TColourSizeGridClass::ColourCount() const { return std::max(0, cells_.RowCount() - 2); }

int TColourSizeGridClass::SizeCount() const { return std::max(0, cells_.ColCount() - 4); }

bool TColourSizeGridClass::IsSizeCell(int col, int row) const {
  return row >= kFirstColourRow && row <= LastColourRow() && col >= kFirstSizeCol && col <= LastSizeCol();
}

// ----- PLUs ----------------------------------------------------------------------------

QString TColourSizeGridClass::PLU(const QString& rootPLU, int sizeIndex) {
  // Two digits at least, as the picture "00" writes them; in integers, as
  // every cell of a grid's Apply and load comes here.
  const QString digits = QString::number(qAbs(qint64(sizeIndex))).rightJustified(2, u'0');
  // For example, root "00000042" with index 2 gives "0000004202", and index 123 gives
  // "00000042123", since padding only ever adds digits.
  return sizeIndex < 0 ? rootPLU + u'-' + digits : rootPLU + digits;
}

QString TColourSizeGridClass::PLUOfCell(int col, int row) const {
  if (!IsSizeCell(col, row)) return QString();
  // The size index is the column's offset from the first size column.
  return PLU(cells_.Cell(kRootPLUCol, row), col - kFirstSizeCol);
}

int TColourSizeGridClass::FindColourRow(const QString& rootPLU) const {
  for (int row = kFirstColourRow; row <= LastColourRow(); ++row)
    if (cells_.Cell(kRootPLUCol, row) == rootPLU) return row;
  // Row 0 is the header, never a colour row, so IsSizeCell rejects it in PlaceByPLU.
  return 0;
}

int TColourSizeGridClass::SizeIndexOfPLU(const QString& plu) {
  bool ok = false;
  // Only the last two characters count: "0000004202" gives 2; a non-numeric ending gives 0, the
  // first size's index.
  const int index = plu.right(2).toInt(&ok);
  return ok ? index : 0;
}

bool TColourSizeGridClass::PlaceByPLU(const QString& rootPLU, const QString& plu, const QString& text) {
  const int row = FindColourRow(rootPLU);
  // Index 2 lands in column 5; an unknown root PLU yields row 0 and an index past the sizes a
  // column beyond them, and both fail the check below.
  const int col = kFirstSizeCol + SizeIndexOfPLU(plu);
  if (!IsSizeCell(col, row)) return false;
  cells_.SetCell(col, row, text);
  return true;
}

// From here plus_ is set; nothing in this class unsets it again.
void TColourSizeGridClass::SetPLUs(const QSet<QString>& plus) { plus_ = plus; }

bool TColourSizeGridClass::HasPLU(int col, int row) const {
  if (!IsSizeCell(col, row)) return false;
  // While plus_ is unset, every size cell counts as having its PLU.
  return !plus_ || plus_->contains(PLUOfCell(col, row));
}

std::vector<TColourSizeGridClass::SizeCell> TColourSizeGridClass::SizeCellsByColumn() const {
  std::vector<SizeCell> out;
  out.reserve(size_t(SizeCount() * ColourCount()));
  for (int col = kFirstSizeCol; col <= LastSizeCol(); ++col)
    for (int row = kFirstColourRow; row <= LastColourRow(); ++row) {
      QString plu = PLUOfCell(col, row);
      // Cells whose PLU is not among the existing ones are left out of the writes.
      if (plus_ && !plus_->contains(plu)) continue;
      out.push_back({col, row, std::move(plu), cells_.Cell(col, row)});
    }
  return out;
}

// ----- filling and totals ----------------------------------------------------------------

void TColourSizeGridClass::FillSizeCells(const QString& text) {
  for (int row = kFirstColourRow; row <= LastColourRow(); ++row)
    for (int col = kFirstSizeCol; col <= LastSizeCol(); ++col)
      cells_.SetCell(col, row, HasPLU(col, row) ? text : QString());
}

void TColourSizeGridClass::FillValueCells(const QString& text) {
  FillSizeCells(text);
  // A store smaller than the bare layout has no TOTALS row or column to fill.
  if (cells_.RowCount() < 2 || cells_.ColCount() < 4) return;
  for (int col = kFirstSizeCol; col < cells_.ColCount(); ++col) cells_.SetCell(col, TotalsRow(), text);
  for (int row = kFirstColourRow; row < TotalsRow(); ++row) cells_.SetCell(TotalsCol(), row, text);
}

int TColourSizeGridClass::QuantityOf(const QString& text) {
  bool ok = false;
  // Empty text, a non-integer or a number beyond int's range all fail toInt and give 0.
  const int value = text.toInt(&ok);
  return ok ? value : 0;
}

void TColourSizeGridClass::Sum(std::optional<double> (*read)(const QString&), QString (*write)(double)) {
  if (cells_.ColCount() < 4 || cells_.RowCount() < 2) return;
  // One running sum per size column, filled while the rows are walked.
  std::vector<double> columns(size_t(SizeCount()), 0.0);
  for (int row = kFirstColourRow; row <= LastColourRow(); ++row) {
    double rowTotal = 0;
    for (int col = kFirstSizeCol; col <= LastSizeCol(); ++col) {
      const std::optional<double> v = read(cells_.Cell(col, row));
      // A cell that read gives no value adds nothing to either total.
      if (!v) continue;
      rowTotal += *v;
      columns[size_t(col - kFirstSizeCol)] += *v;
    }
    // Each colour row's total is written even when it is 0; cells "1", "" and "2" give "3".
    cells_.SetCell(TotalsCol(), row, write(rowTotal));
  }
  double total = 0;
  for (int i = 0; i < SizeCount(); ++i) {
    cells_.SetCell(kFirstSizeCol + i, TotalsRow(), write(columns[size_t(i)]));
    total += columns[size_t(i)];
  }
  // The grand total is the sum of the column totals.
  cells_.SetCell(TotalsCol(), TotalsRow(), write(total));
}

void TColourSizeGridClass::SumQuantities() {
  // QuantityOf never yields nullopt, so every cell counts (empty as 0); the cast truncates toward
  // zero.
  Sum([](const QString& text) -> std::optional<double> { return QuantityOf(text); },
      [](double v) { return QString::number(static_cast<qint64>(v)); });
}

void TColourSizeGridClass::SumPrices() {
  // Empty cells and texts TextToFloat cannot read are skipped; 12.5 and 0.25 give "12.75", and 30
  // gives "30".
  Sum([](const QString& text) { return text.isEmpty() ? std::nullopt : kos::TextToFloat(text); },
      // General format of 15 significant digits: whole sums without a point.
      [](double v) { return QString::number(v, 'g', 15); });
}

// ----- copy and paste ---------------------------------------------------------------------

QStringList TColourSizeGridClass::CopyRow(int row) const {
  QStringList texts;
  // A row outside the grid yields empty texts, since Cell returns "" there.
  for (int col = kFirstSizeCol; col <= LastSizeCol(); ++col) texts << cells_.Cell(col, row);
  return texts;
}

void TColourSizeGridClass::PasteRow(int row, const QStringList& copied) {
  // Stops at the shorter of the size columns and the copied list; "-4" and "x" both paste as "0".
  for (int col = kFirstSizeCol; col <= LastSizeCol() && col - kFirstSizeCol < copied.size(); ++col)
    if (HasPLU(col, row))
      cells_.SetCell(col, row, QString::number(std::max(0, QuantityOf(copied[col - kFirstSizeCol]))));
}

void TColourSizeGridClass::PasteEveryRow(const QStringList& copied) {
  for (int row = kFirstColourRow; row <= LastColourRow(); ++row) PasteRow(row, copied);
}

void TColourSizeGridClass::CopyRowToEveryRow(int sourceRow) {
  // A source outside the colour rows changes nothing.
  if (sourceRow < kFirstColourRow || sourceRow > LastColourRow()) return;
  const QStringList texts = CopyRow(sourceRow);
  for (int row = kFirstColourRow; row <= LastColourRow(); ++row)
    if (row != sourceRow)
      for (int i = 0; i < texts.size(); ++i)
        if (HasPLU(kFirstSizeCol + i, row) && HasPLU(kFirstSizeCol + i, sourceRow))
          cells_.SetCell(kFirstSizeCol + i, row, texts[i]);
}

std::vector<int> TColourSizeGridClass::SmartCopySources(const QStringList& plus) {
  // The root is all but the last two characters.
  const auto root = [](const QString& plu) { return plu.left(plu.size() - 2); };
  std::vector<int> sources(size_t(plus.size()), -1);
  if (plus.isEmpty()) return sources;
  const QString first = root(plus.front());
  QHash<int, int> firstColourRow;  // size index -> row of the first colour
  // Records, for each size index, the list position of the first root's earliest PLU with it; e.g.
  // "A01","A02","B01","B03" give sources -1,-1,0,-1.
  for (int j = 0; j < plus.size(); ++j)
    if (root(plus[j]) == first && !firstColourRow.contains(SizeIndexOfPLU(plus[j])))
      firstColourRow.insert(SizeIndexOfPLU(plus[j]), j);
  for (int i = 0; i < plus.size(); ++i)
    if (root(plus[i]) != first) sources[size_t(i)] = firstColourRow.value(SizeIndexOfPLU(plus[i]), -1);
  return sources;
}

// ----- moving and typing ---------------------------------------------------------------------

bool TColourSizeGridClass::CanSelect(int col, int row) const {
  // The header row and the colour name columns remain selectable; only TOTALS and size cells
  // without a PLU are refused.
  if (col == TotalsCol() || row == TotalsRow()) return false;
  return !IsSizeCell(col, row) || HasPLU(col, row);
}

void TColourSizeGridClass::NextCellAfterEnter(int& col, int& row) const {
  // With no colours or no sizes there is nowhere to move, and col and row are left unchanged.
  if (ColourCount() == 0 || SizeCount() == 0) return;
  int c = col, r = row;
  // At most once round the grid: a grid without any PLU stays where it is.
  for (int step = 0; step < ColourCount() * SizeCount(); ++step) {
    if (c < LastSizeCol()) {
      ++c;
    } else {
      // Past the last colour the walk wraps back to the first colour row.
      r = r >= LastColourRow() ? kFirstColourRow : r + 1;
      c = kFirstSizeCol;
    }
    if (HasPLU(c, r)) {
      col = c;
      row = r;
      return;
    }
  }
}

// '\b' is Backspace as a character.
bool TColourSizeGridClass::QuantityKeyPasses(QChar key) { return key == QChar('\b') || (key >= QChar('0') && key <= QChar('9')); }

bool TColourSizeGridClass::PriceKeyPasses(const QString& cellText, QChar key) {
  // A second decimal point is refused; any other key follows the quantity rule.
  if (key == QChar('.')) return !cellText.contains('.');
  return QuantityKeyPasses(key);
}

// ----- how cells look ---------------------------------------------------------------------------

quint32 TColourSizeGridClass::QuantityCellColour(qint64 value) {
  // Negative quantities are shown in the negative colour, unlike prices, which show white for
  // them.
  if (value > 0) return kPositiveColour;
  if (value < 0) return kNegativeColour;
  return kWhite;
}

quint32 TColourSizeGridClass::PriceCellColour(const QString& text) {
  const std::optional<double> v = kos::TextToFloat(text);
  // Text that is no number, or a value not above 0, is shown white.
  return v && *v > 0 ? kPositiveColour : kWhite;
}

QString TColourSizeGridClass::FormatPriceText(const QString& text) {
  // Text that is no number formats as 0, giving "0.00".
  return kos::FormatFloat("0.00", kos::TextToFloat(text).value_or(0.0));
}
