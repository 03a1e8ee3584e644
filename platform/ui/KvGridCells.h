#pragma once
// The cells of a KvStringGrid, four bytes a cell. A cell is text to its
// users: Text gives back exactly the text SetText was given. Inside, a cell
// holds one of
//   - nothing: the empty text;
//   - a whole number as it is usually written ("0", "12", "-3"): the number,
//     written out when the cell is read (painted, printed, exported);
//   - money with two decimals as reports write it ("12.50", "-0.99"): the
//     cents, written out the same way;
//   - a run of up to 17 digits that is no such number, like the PLU
//     "0000012301": its value and length, written out the same way;
//   - any other text: its place in the grid's table of texts, which keeps
//     each text once however many cells show it.
// A report grid of two million rows so costs a few bytes a cell instead of
// a string each. The table keeps texts no cell shows any more until it holds
// twice as many as the cells show; then it is made anew from the cells.
//
// Rows hold their cells up to the last one written; a row never written
// costs nothing beyond its place in the list of rows. Indexes out of range
// read as empty; SetText grows the rows as needed (the grid checks its
// bounds before).
#include <QHash>
#include <QString>

#include <vector>

namespace kui {

class KvGridCells {
 public:
  QString Text(int col, int row) const;
  // True when the cell's text changed. `width`: how many cells a row that
  // gets its first cell here makes room for (the grid's column count).
  bool SetText(int col, int row, const QString& text, int width = 0);
  // The row becomes `texts` from column 0 (cells after them are empty).
  void SetRow(int row, const std::vector<QString>& texts);
  bool IsEmpty(int col, int row) const { return Code(col, row) == kEmpty; }

  void ClearRow(int row);
  void ClearCol(int col);
  void Clear();
  // Rows from `rows` on, and cells from column `cols` on, are dropped.
  void CutRows(int rows);
  void CutCols(int cols);
  void InsertRow(int row);  // an empty row before `row`; nothing when no row is kept there
  void EraseRow(int row);

  // Rows holding cells (the last written one and those before it).
  int StoredRows() const { return static_cast<int>(rows_.size()); }
  // Texts the table holds (for tests of its sharing).
  int TableSize() const { return static_cast<int>(texts_.size()); }

 private:
  using Cell = quint32;
  // The two low bits tell the kind; the rest is the number, the cents, the
  // digits' place or the text's place (place 0 of kText: the empty text).
  enum Kind : Cell { kText = 0, kNumber = 1, kDigits = 2, kCents = 3 };
  static constexpr Cell kEmpty = 0;
  static constexpr int kMaxDigits = 17;

  Cell Code(int col, int row) const;
  Cell Encode(const QString& text, int col);
  QString Decode(Cell c) const;
  // Keeps count of the cells that show a text of the table or digits.
  void Count(Cell c, int by);
  void CountRow(const std::vector<Cell>& cells, int by);
  // The table and the digits made anew from what the cells show, when most
  // of what they hold is shown by no cell.
  void CompactWhenStale();

  std::vector<std::vector<Cell>> rows_;
  std::vector<QString> texts_;        // place 1 on
  QHash<QString, Cell> textCodes_;    // text -> its cell
  std::vector<quint64> digits_;       // value << 5 | length
  // The last text each column was given, with its cell: a column repeats
  // its text row after row (a supplier, a style), found without hashing.
  std::vector<std::pair<QString, Cell>> lastText_;
  qint64 textCells_ = 0;
  qint64 digitCells_ = 0;
};

}  // namespace kui
