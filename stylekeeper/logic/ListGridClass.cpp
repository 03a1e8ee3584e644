/*
 * TStringGridCells adapts a KvStringGrid to the TGridCells interface, so cell logic such as
 * SmartCopy can run on any cell store. Look sets the shared font, row height, fixed rows and
 * editing options. Paint asks LookOf for a cell's colours and boldness, then fills the cell and
 * draws its text. The Enter helpers only compute the next column and row; MoveAfterEnter applies
 * them to a grid. SmartCopy copies cell values along the rows chosen by
 * TColourSizeGridClass::SmartCopySources.
 */
#include "ListGridClass.h"

#include <QPainter>

#include "KuiColour.h"
#include "KvStringGrid.h"
#include "Utils.h"

// ----- TStringGridCells -------------------------------------------------------------------

int TStringGridCells::ColCount() const { return grid_.ColCount(); }
int TStringGridCells::RowCount() const { return grid_.RowCount(); }

// Cleared before resizing, so no old text survives in cells that stay inside the new size.
void TStringGridCells::Reset(int colCount, int rowCount) {
  grid_.ClearCells();
  grid_.SetColCount(colCount);
  grid_.SetRowCount(rowCount);
}

QString TStringGridCells::Cell(int col, int row) const { return grid_.Cell(col, row); }
void TStringGridCells::SetCell(int col, int row, const QString& text) { grid_.SetCell(col, row, text); }

// ----- look and painting ------------------------------------------------------------------

void TListGridClass::Look(kui::KvStringGrid& grid, int fixedCols) {
  QFont font("Verdana");
  font.setPixelSize(kFontPixels);
  grid.setFont(font);
  grid.SetDefaultRowHeight(kRowHeight);
  grid.SetFixedRows(1);
  grid.SetFixedCols(fixedCols);
  grid.SetGridOptions(grid.GridOptions() | kui::KvStringGrid::goEditing | kui::KvStringGrid::goColSizing);
  // The grid's own drawing is turned off, so cell appearance comes from Paint.
  grid.SetDefaultDrawing(false);
}

TListGridClass::CellLook TListGridClass::LookOf(const kui::KvStringGrid& grid, int col, int row,
                                                kui::KvGridDrawState state, const Painting& painting) {
  CellLook look;
  // Rules apply in order: fixed colour first, then the colour column, then selection, and each
  // later rule overrides the earlier ones.
  if (col < grid.FixedCols() || row < grid.FixedRows()) look.back = kui::ToBgr(grid.FixedColour());
  look.bold = row == 0;
  if (row > 0 && col == 2) {
    // With colourCol -1 the value is empty, so the background falls back to white.
    const QString value = painting.colourCol >= 0 ? grid.Cell(painting.colourCol, row) : QString();
    look.back = kui::ToBgr(kui::BgrColourOr(value, Qt::white));
    look.fore = static_cast<quint32>(kos::ContrastTextColour(static_cast<int>(look.back)));
  }
  // Applied last, so a selected or focused cell is grey even in the colour column or a fixed cell.
  if (state.selected || state.focused) {
    look.back = kSelectedColour;
    look.fore = 0;
  }
  return look;
}

void TListGridClass::Paint(QPainter& p, const kui::KvStringGrid& grid, int col, int row, const QRect& rect,
                           kui::KvGridDrawState state, const Painting& painting) {
  const CellLook look = LookOf(grid, col, row, state, painting);
  QFont font = p.font();
  font.setBold(look.bold);
  p.setFont(font);
  p.fillRect(rect, kui::BgrColour(look.back));
  p.setPen(kui::BgrColour(look.fore));
  // The default Painting (rightFrom 1, rightTo 0) is an empty range, so no column is
  // right-aligned.
  const bool right = col >= painting.rightFrom && col <= painting.rightTo;
  kui::KvStringGrid::DrawCellText(p, rect, grid.Cell(col, row), right ? Qt::AlignRight : Qt::AlignLeft, 1, 2);
}

// ----- Enter ----------------------------------------------------------------------------------

void TListGridClass::DownAfterEnter(int& row, int fixedRows, int rowCount) {
  // With fixedRows 1 and rowCount 5, row 2 moves to 3, and row 4 wraps back to 1.
  row = row + 1 < rowCount ? row + 1 : fixedRows;
}

void TListGridClass::AcrossAfterEnter(int& col, int& row, int firstCol, int lastCol, int fixedRows, int rowCount) {
  // With firstCol 4 and lastCol 6, column 5 of row 2 moves to column 6. Column 6 of row 2 moves to
  // column 4 of row 3.
  if (col < lastCol) {
    ++col;
    return;
  }
  col = firstCol;
  DownAfterEnter(row, fixedRows, rowCount);
}

void TListGridClass::MoveAfterEnter(kui::KvStringGrid& grid, int col, int row) {
  // The editor is closed before the current cell moves.
  grid.SetEditorMode(false);
  grid.SetCurrent(col, row);
}

// ----- Smart Copy -----------------------------------------------------------------------------

int TListGridClass::SmartCopy(TGridCells& cells, int pluCol, int firstCol, int lastCol) {
  QStringList plus;
  // Row 0 is the header and is skipped, so list index i matches grid row i + 1.
  for (int row = 1; row < cells.RowCount(); ++row) plus << cells.Cell(pluCol, row);
  const std::vector<int> sources = TColourSizeGridClass::SmartCopySources(plus);
  int copied = 0;
  for (int i = 0; i < static_cast<int>(sources.size()); ++i) {
    const int source = sources[size_t(i)];
    // A negative source means the row has no matching row to copy from, so it keeps its values and
    // is not counted.
    if (source < 0) continue;
    // The source is an index into the list, so the grid row read is source + 1.
    for (int col = firstCol; col <= lastCol; ++col) cells.SetCell(col, i + 1, cells.Cell(col, source + 1));
    ++copied;
  }
  return copied;
}
