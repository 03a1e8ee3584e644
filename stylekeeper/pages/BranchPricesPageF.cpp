// The branch prices page: layout, wiring and handlers, with the TForm1 entry
// points of those handlers first.
#include "BranchPricesPageF.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "BranchStockClass.h"
#include "ColourSizeViewClass.h"
#include "DataModF.h"
#include "KuiColour.h"
#include "KvBusyGuard.h"
#include "KvEdit.h"
#include "KvStringGrid.h"
#include "ModeWords.h"
#include "PLUPricesPageF.h"
#include "QuantityPageF.h"
#include "StyleKeeperControls.h"
#include "StyleKeeperForm.h"

namespace {

using SG = TColourSizeGridClass;

// Each handler reaches the grid's view through here, so every one of them finds the same view. The
// constructor makes the first call, which creates the view as a price view. Later calls find that
// view among the grid's children.
TColourSizeViewClass& PriceView(kui::KvStringGrid* grid) {
  return TColourSizeViewClass::Of(grid, TColourSizeViewClass::Values::Prices);
}

}  // namespace

// ----- TForm1 entry points -----------------------------------------------------------------

QString TForm1::FormatPriceText(const QString& text) { return SG::FormatPriceText(text); }

quint32 TForm1::PriceCellColour(const QString& text) { return SG::PriceCellColour(text); }

// The price view sums floating-point totals, then widens any size or TOTALS column whose figures
// no longer fit.
void TForm1::RecalcGridTotals(kui::KvStringGrid* grid) { PriceView(grid).SumTotals(); }

void TForm1::SpButBSPricesClick() { BranchPricesPage->Open(); }

void TForm1::ComboBoxBSPBranchSelect() { BranchPricesPage->BranchSelect(); }

void TForm1::SGridBSPriceDrawCell(kui::KvStringGrid& grid, QPainter& painter, int col, int row, const QRect& rect,
                                  kui::KvGridDrawState state) {
  PriceView(&grid).DrawCell(painter, col, row, rect, state);
}

void TForm1::SGridBSPriceSelectCell(kui::KvStringGrid& grid, int col, int row, bool& canSelect) {
  PriceView(&grid).SelectCell(col, row, canSelect);
}

// The cell's text with this digit is worked out before the view's filter runs. A digit the filter
// already dropped (key set to null) gets no price check.
void TForm1::SGridBSPriceKeyPress(kui::KvStringGrid& grid, QChar& key) {
  const bool digit = key >= QChar('0') && key <= QChar('9');
  const QString typed = digit ? TQuantityPage::TypedText(grid, key) : QString();
  PriceView(&grid).KeyPress(key);
  // A price the column cannot hold is refused here, not by the database.
  if (digit && !key.isNull() && !TBranchStockClass::PriceValue(typed)) key = QChar();
}

void TForm1::SpeedButtonSaveBranchPricesClick() { BranchPricesPage->Apply(); }

void TForm1::SpBLPSmartCopyClick() { BranchPricesPage->SmartCopy(); }

// ----- TBranchPricesPage ----------------------------------------------------------------------

TBranchPricesPage::TBranchPricesPage(TForm1& form) : TFormPart(form, "TabSheetBSPrice", "Branch Level Pricing") {
  // Top row: the branch pick list, the style on screen and the mode label, which only ever shows
  // the design word because the page has no modes.
  auto* top = new QHBoxLayout;
  ComboBoxBSPBranch = skui::MakePickList(Sheet, "ComboBoxBSPBranch");
  PanelBSPriceStyle = skui::MakePanel(Sheet, "PanelBSPriceStyle", QString());
  PanelBSPriceStyle->setMinimumWidth(200);
  PanelBSPriceMode = skui::MakeLabel(Sheet, "PanelBSPriceMode", skmode::kDesign);
  PanelBSPriceMode->setAlignment(Qt::AlignCenter);
  PanelBSPriceMode->setMinimumSize(90, 28);
  kui::PaintBackground(PanelBSPriceMode, kui::BgrColour(0x80FF80));
  top->addWidget(skui::MakeLabel(Sheet, nullptr, "Branch:"));
  top->addWidget(ComboBoxBSPBranch);
  top->addSpacing(16);
  top->addWidget(skui::MakeLabel(Sheet, nullptr, "Style:"));
  top->addWidget(PanelBSPriceStyle);
  top->addStretch(1);
  top->addWidget(PanelBSPriceMode);
  SheetLayout()->addLayout(top);

  SGridBSPrice = new kui::KvStringGrid(Sheet);
  SGridBSPrice->setObjectName("SGridBSPrice");
  PriceView(SGridBSPrice);  // the grid's look and its cells
  SGridBSPrice->SetOption(kui::KvStringGrid::goEditing, false);  // until a branch's prices are read
  SheetLayout()->addWidget(SGridBSPrice, 1);

  auto* buttons = new QHBoxLayout;
  SpeedButtonSaveBranchPrices = skui::MakeButton(Sheet, "SpeedButtonSaveBranchPrices", "Apply", 90);
  SpBLPSmartCopy = skui::MakeButton(Sheet, "SpBLPSmartCopy", "Smart Copy", 110);
  buttons->addWidget(SpeedButtonSaveBranchPrices);
  buttons->addWidget(SpBLPSmartCopy);
  buttons->addStretch(1);
  SheetLayout()->addLayout(buttons);

  // The string passed to OnClick and Guard names the TForm1 handler that runs.
  OnClick(SpeedButtonSaveBranchPrices, "TForm1::SpeedButtonSaveBranchPricesClick",
          [&form] { form.SpeedButtonSaveBranchPricesClick(); });
  OnClick(SpBLPSmartCopy, "TForm1::SpBLPSmartCopyClick", [&form] { form.SpBLPSmartCopyClick(); });
  // activated fires on every choice the user makes, including the branch already shown, so
  // choosing it again reads its prices afresh.
  connect(ComboBoxBSPBranch, &QComboBox::activated, this,
          [&form] { form.Guard("TForm1::ComboBoxBSPBranchSelect", [&form] { form.ComboBoxBSPBranchSelect(); }); });
  SGridBSPrice->OnDrawCell = [&form](kui::KvStringGrid& g, QPainter& p, int c, int r, const QRect& rect,
                                     kui::KvGridDrawState s) { form.SGridBSPriceDrawCell(g, p, c, r, rect, s); };
  SGridBSPrice->OnSelectCell = [&form](kui::KvStringGrid& g, int c, int r, bool& can) {
    form.SGridBSPriceSelectCell(g, c, r, can);
  };
  SGridBSPrice->OnKeyPress = [&form](kui::KvStringGrid& g, QChar& key) {
    form.Guard("TForm1::SGridBSPriceKeyPress", [&] { form.SGridBSPriceKeyPress(g, key); });
  };
}

TColourSizeViewClass& TBranchPricesPage::View() const { return PriceView(SGridBSPrice); }

// The branch list is loaded and the current branch's prices are read before the sheet is shown,
// all under one busy cursor.
void TBranchPricesPage::Open() {
  kui::KvBusyGuard busy(&Form, "Please wait...");
  Form.LoadBranches(ComboBoxBSPBranch);
  BranchSelect();
  ShowSheet();
}

// Editing and ready_ go off first, so a failed read leaves a read-only grid that Apply refuses.
// The style panel, the grid layout and the totals are rebuilt either way.
void TBranchPricesPage::BranchSelect() {
  Form.SelectedBranchIndex = ComboBoxBSPBranch->currentIndex();
  ready_ = false;
  Loaded.clear();
  SGridBSPrice->SetOption(kui::KvStringGrid::goEditing, false);
  PanelBSPriceStyle->setText(Form.EditSupplierStyle->text());
  Form.BuildColourSizeGrid(SGridBSPrice);
  const bool loaded = Form.LoadBranchStockColumn(SGridBSPrice, ComboBoxBSPBranch, TBranchStockClass::kPriceColumn);
  Form.RecalcGridTotals(SGridBSPrice);
  // On a failed read the grid stays without goEditing, so the view leaves its blank cells blank
  // instead of turning them into zeros.
  if (!loaded) return;
  // Loaded is the snapshot Apply compares each cell against, and it is taken only after a
  // successful read.
  Loaded = TBranchStockClass::Figures(View().Model);
  ready_ = true;
  SGridBSPrice->SetOption(kui::KvStringGrid::goEditing, true);
}

// Copies the cells of the current row (Row()) over every row through the model, then sums the
// totals again.
void TBranchPricesPage::SmartCopy() {
  View().Model.CopyRowToEveryRow(SGridBSPrice->Row());
  Form.RecalcGridTotals(SGridBSPrice);
}

void TBranchPricesPage::Apply() {
  if (!ready_) {
    DMDB->ShowMessage("Please choose a branch first: its prices are not loaded.");
    return;
  }
  // Gives the writes for one cell, or nullopt when the text is not a price. Example: stored
  // "12.345" shows as "12.35" once entered, so "12.35" is read back as "12.345" and the price
  // stays.
  const auto assigns = [](const QString& text, const QString& loaded)
      -> std::optional<std::vector<TBranchStockClass::Assign>> {
    // Entering a cell shows its price as "0.00" (12.345 as 12.35): that is
    // no change of the stored price, which stays as it is.
    const std::optional<Currency> v =
        TBranchStockClass::PriceValue(text == SG::FormatPriceText(loaded) ? loaded : text);
    // nullopt makes the save refuse the cell: PriceValue rejects text the price column cannot
    // hold.
    if (!v) return std::nullopt;
    // The loaded price is passed as well, as a default Currency when it was empty or unreadable.
    return TBranchStockClass::PriceAssigns(*v, TBranchStockClass::PriceValue(loaded).value_or(Currency()));
  };
  // When the write fails or is refused this returns false and Loaded stays as it was, so a retried
  // Apply still compares against the prices first read.
  if (!TQuantityPage::WriteBranchGrid(View(), ComboBoxBSPBranch, Loaded, assigns, "branch price",
                                      "The branch level prices were", "TForm1::SpeedButtonSaveBranchPricesClick",
                                      "Please wait saving branch level prices..."))
    return;
  // The grid is not read again: the next Apply is checked against what this
  // one left stored (a price only shown as "0.00" kept its stored figure).
  QHash<QString, QString> stored = TBranchStockClass::Figures(View().Model);
  // A cell still showing "12.35" for a loaded "12.345" is mapped back to "12.345", which matches
  // the figure this save left in place.
  for (auto it = stored.begin(); it != stored.end(); ++it)
    if (const auto loaded = Loaded.constFind(it.key());
        loaded != Loaded.cend() && it.value() == SG::FormatPriceText(*loaded))
      it.value() = *loaded;
  Loaded = std::move(stored);
  DMDB->ShowMessage("Branch level prices saved successfuly.");
}
