/*
 * Gives a string grid the look and behaviour of a colour-by-size grid, with a TColourSizeGridClass
 * model that works directly on the grid's own cells through the TGridCells overrides. Of keeps one
 * view per grid as a child object, so handlers that are only handed the grid reach the same view
 * and the same Kind. Reset and Layout shape the grid, and SumTotals lets the model total the cells
 * before widening columns that overflow. DrawCell paints from ShownText and Background. SelectCell
 * and KeyPress rewrite cell text only while the grid has goEditing.
 */
#include "ColourSizeViewClass.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "KuiColour.h"
#include "Utils.h"

namespace {
using SG = TColourSizeGridClass;

// Keeps a grid's view among the grid's children, so it goes with the grid.
class ViewHolder : public QObject {
 public:
  // Parented to the grid, so Qt deletes the holder, and with it the view, together with the grid.
  ViewHolder(kui::KvStringGrid* grid, TColourSizeViewClass::Values values) : QObject(grid), View(grid, values) {}
  TColourSizeViewClass View;
};
}  // namespace

// The first ViewHolder child wins, and values counts only when the view is created. Of(grid,
// Prices) followed by Of(grid) gives the price view both times.
TColourSizeViewClass& TColourSizeViewClass::Of(kui::KvStringGrid* grid, Values values) {
  for (QObject* child : grid->children())
    if (auto* holder = dynamic_cast<ViewHolder*>(child)) return holder->View;
  return (new ViewHolder(grid, values))->View;
}

// Default drawing is off, so every cell is painted by DrawCell. Editing is on until a page turns
// it off.
TColourSizeViewClass::TColourSizeViewClass(kui::KvStringGrid* grid, Values values) : Grid(grid), Kind(values) {
  Grid->setFrameShape(QFrame::NoFrame);
  Grid->SetFixedColour(kui::BgrColour(kFixedColour));
  Grid->SetGridOptions(kui::KvStringGrid::kDefaultOptions | kui::KvStringGrid::goColSizing |
                       kui::KvStringGrid::goRowSizing | kui::KvStringGrid::goEditing);
  Grid->SetDefaultDrawing(false);
}

// The columns before the sizes and the header row are fixed.
void TColourSizeViewClass::Reset(int colCount, int rowCount) {
  Grid->ClearCells();
  Grid->SetColCount(colCount);
  Grid->SetRowCount(rowCount);
  Grid->SetFixedCols(SG::kFirstSizeCol);
  Grid->SetFixedRows(1);
}

// The root PLU and colour value columns get width -1, which hides them; the other widths are the
// minimums that FitValueColumns keeps.
void TColourSizeViewClass::Layout(const std::vector<SG::Colour>& colours, const QStringList& sizeNames) {
  Model.Layout(colours, sizeNames);
  Grid->SetDefaultColWidth(kSizeWidth);
  Grid->SetColWidth(SG::kRootPLUCol, -1);
  Grid->SetColWidth(SG::kColourValueCol, -1);
  Grid->SetColWidth(SG::kColourNameCol, kNameWidth);
  Grid->SetColWidth(Model.TotalsCol(), kTotalsWidth);
}

void TColourSizeViewClass::SumTotals() {
  if (Kind == Values::Prices)
    Model.SumPrices();
  else
    Model.SumQuantities();
  FitValueColumns();
}

// With fewer than 4 columns nothing is measured. Each column from the sizes on is as wide as its
// widest text plus 9, never below its minimum. Example: 70 px of text gives 79, and 40 px keeps
// 64.
void TColourSizeViewClass::FitValueColumns() {
  const int cols = ColCount(), rows = RowCount();
  if (cols < 4) return;
  QFont bold = Grid->font();
  bold.setBold(true);
  const QFontMetrics plain(Grid->font()), header(bold);
  // The text's inset (1 left, 2 right) and a little air.
  constexpr int kInsets = 1 + 2 + 6;
  for (int col = SG::kFirstSizeCol; col < cols; ++col) {
    int widest = header.horizontalAdvance(Cell(col, 0));
    for (int row = 1; row < rows; ++row) widest = std::max(widest, plain.horizontalAdvance(ShownText(col, row)));
    const int least = col == Model.TotalsCol() ? kTotalsWidth : kSizeWidth;
    const int width = std::max(least, widest + kInsets);
    // Only a width that differs is set, which saves a resize per column on every totals pass.
    if (Grid->ColWidth(col) != width) Grid->SetColWidth(col, width);
  }
}

// Only price cells below the header are formatted. The cell itself keeps its raw text, so "12.345"
// shows as "12.35" and stays "12.345".
QString TColourSizeViewClass::ShownText(int col, int row) const {
  const QString text = Cell(col, row);
  if (Kind == Values::Prices && row > 0 && col >= SG::kFirstSizeCol && !text.isEmpty())
    return SG::FormatPriceText(text);
  return text;
}

// Checked in this order: the current cell, the colour name on its own colour (white when the value
// cell is unreadable), fixed-looking cells, empty cells, then a colour by value.
quint32 TColourSizeViewClass::Background(int col, int row, kui::KvGridDrawState state) const {
  if (state.selected || state.focused) return kSelectedColour;
  if (row > 0 && col == SG::kColourNameCol)
    return kui::ToBgr(kui::BgrColourOr(Cell(SG::kColourValueCol, row), Qt::white));
  // A size the colour does not come in looks like the grid's fixed cells.
  const bool fixed = col < SG::kFirstSizeCol || row == 0 || (Model.IsSizeCell(col, row) && !Model.HasPLU(col, row));
  if (fixed) return kui::ToBgr(Grid->FixedColour());
  const QString text = Cell(col, row);
  if (text.isEmpty()) return SG::kWhite;
  return Kind == Values::Prices ? SG::PriceCellColour(text) : SG::QuantityCellColour(SG::QuantityOf(text));
}

void TColourSizeViewClass::DrawCell(QPainter& p, int col, int row, const QRect& rect,
                                    kui::KvGridDrawState state) const {
  const quint32 back = Background(col, row, state);
  const bool nameOnColour = row > 0 && col == SG::kColourNameCol && !state.selected && !state.focused;
  // The colour name is written in a colour that contrasts with its background; all other text is
  // drawn with colour 0.
  const quint32 fore = nameOnColour ? static_cast<quint32>(kos::ContrastTextColour(static_cast<int>(back))) : 0;
  QFont font = p.font();
  font.setBold(row == 0);
  p.setFont(font);
  p.fillRect(rect, kui::BgrColour(back));
  p.setPen(kui::BgrColour(fore));
  kui::KvStringGrid::DrawCellText(p, rect, ShownText(col, row),
                                  col < SG::kFirstSizeCol ? Qt::AlignLeft : Qt::AlignRight, 1, 2);
}

void TColourSizeViewClass::SelectCell(int col, int row, bool& canSelect) {
  // Refused cells are still handled below, so the totals get recomputed on every choice.
  canSelect = Model.CanSelect(col, row);
  // A read-only grid's cells are never rewritten: blank cells of figures
  // that could not be read stay blank, not zeros that look read.
  if (!Editable()) return;
  // A price cell is rewritten as "0.00" on entry; Apply treats this formatted text as no change.
  if (canSelect && Kind == Values::Prices && Model.IsSizeCell(col, row))
    SetCell(col, row, SG::FormatPriceText(Cell(col, row)));
  SumTotals();
}

void TColourSizeViewClass::KeyPress(QChar& key) {
  const bool editable = Editable();  // see SelectCell
  // The totals are summed before this key reaches the cell, so they reflect the text as it was.
  if (editable) SumTotals();
  // Backspace returns before any filter, so it always passes.
  if (key == QChar('\b')) return;
  const int col = Grid->Col(), row = Grid->Row();
  if (key == QChar('\r')) {
    const QString text = Cell(col, row);
    if (editable)
      SetCell(col, row, Kind == Values::Prices ? SG::FormatPriceText(text)
                                               : QString::number(SG::QuantityOf(text)));
    int nextCol = col, nextRow = row;
    Model.NextCellAfterEnter(nextCol, nextRow);
    Grid->SetCurrent(nextCol, nextRow);
    key = QChar();
    return;
  }
  // The price filter sees the cell's current text, so it can judge the key against what is already
  // typed.
  const bool passes = Kind == Values::Prices ? SG::PriceKeyPasses(Cell(col, row), key)
                                             : SG::QuantityKeyPasses(key);
  if (!passes) key = QChar();
}
