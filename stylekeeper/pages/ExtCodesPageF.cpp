// The external codes page: layout, wiring and handlers, with the TForm1
// entry points of those handlers. The page's drawing and Enter serve the
// options and charges grids too.
#include "ExtCodesPageF.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "DataModF.h"
#include "KvBusyGuard.h"
#include "KvEdit.h"
#include "KvStringGrid.h"
#include "ListGridClass.h"
#include "PLUCodesClass.h"
#include "StyleKeeperForm.h"

namespace {

using C = TPLUCodesClass;

// This handler name is passed to OnClick when Apply is wired and to SaveRows as the save's where,
// so both use the same name.
constexpr char kApplyWhere[] = "TForm1::SpButApplyExtCodesClick";

// There is one entry per grid column, each a header and a width. The last one, with an empty
// header and width -1, receives the colour_value text that Open passes as each row's seventh text.
const TListPage::Column kColumns[C::ecColumns] = {{"PLU", 96},       {"Root PLU", 80}, {"Colour", 128},
                                                  {"Size", 96},      {"External", 200}, {"SKU", 200},
                                                  {"", -1}};

}  // namespace

// ----- TForm1 entry points ------------------------------------------------------------------

void TForm1::SpButTabExternalClick() { ExtCodesPage->Open(); }
void TForm1::SpButApplyExtCodesClick() { ExtCodesPage->Apply(); }

void TForm1::SGridExtCodeDrawCell(kui::KvStringGrid& grid, QPainter& painter, int col, int row, const QRect& rect,
                                  kui::KvGridDrawState state) {
  // The options and charges grids have no colour column: their column 2
  // stays white.
  TListGridClass::Paint(painter, grid, col, row, rect, state, {C::ecColourValue, 1, 0});
}

// Only Enter is handled here; every other key is left to the grid.
void TForm1::SGridExtCodeKeyPress(kui::KvStringGrid& grid, QChar& key) {
  if (key != QChar('\r')) return;
  int row = grid.Row();
  // The next cell is found from the current row together with the grid's fixed row count and row
  // count, and the move is then made from the current column.
  TListGridClass::DownAfterEnter(row, grid.FixedRows(), grid.RowCount());
  TListGridClass::MoveAfterEnter(grid, grid.Col(), row);
  // Emptying the key consumes the Enter once the move is done.
  key = QChar();
}

// ----- TExtCodesPage ------------------------------------------------------------------------

TExtCodesPage::TExtCodesPage(TForm1& form)
    : TListPage(form, "TabShExtBCodes", "External Barcodes", "PanelExternalStyle", "SGridExtCode", C::kFixedCols,
                "SpButApplyExtCodes") {
  // Typed codes cannot be longer than C::kCodeLength.
  Grid->InplaceEditor()->setMaxLength(C::kCodeLength);
  // Drawing is routed through TForm1, whose handler is the one also used for the options and
  // charges grids.
  Grid->OnDrawCell = [&form](kui::KvStringGrid& g, QPainter& p, int c, int r, const QRect& rect,
                             kui::KvGridDrawState s) { form.SGridExtCodeDrawCell(g, p, c, r, rect, s); };
  Grid->OnKeyPress = [&form](kui::KvStringGrid& g, QChar& key) {
    // The key handler runs under form.Guard with its handler name, as the Apply click does through
    // OnClick.
    form.Guard("TForm1::SGridExtCodeKeyPress", [&] { form.SGridExtCodeKeyPress(g, key); });
  };
  OnClick(ApplyButton, kApplyWhere, [&form] { form.SpButApplyExtCodesClick(); });
}

void TExtCodesPage::Open() {
  // The style is read once, before the grid is cleared, and the same text is used for the panel,
  // the query and the error text.
  const QString style = Form.EditSupplierStyle->text();
  {
    kui::KvBusyGuard busy(&Form, "Please wait...");
    StylePanel->setText(style);
    ResetGrid(kColumns);
    // If the query fails, Read throws with this text and the loop below is never reached.
    kdb::Query& q = Read(C::ExtCodesSQL(style), DMDB->DBQueryRemote1, "The PLUs of style " + style + " could not be read.");
    for (q.First(); !q.Eof(); q.Next()) {
      const QString plu = q.FieldByName("plu").AsString();
      TPageSaveClass::KeptRow kept;
      // The two editable fields are captured as read. The save later uses these base values, with
      // the captions as their names in messages, and the PLU as the row's key.
      kept.base.Capture(q, {"EXTERNAL_BARCODE", "SKU"});
      kept.base.SetCaption("EXTERNAL_BARCODE", "The external code of PLU " + plu);
      kept.base.SetCaption("SKU", "The SKU of PLU " + plu);
      kept.key = plu;
      KeepRow({plu, q.FieldByName("root_plu").AsString(), q.FieldByName("colour_name").AsString(),
               q.FieldByName("size_name").AsString(), q.FieldByName("external_barcode").AsString(),
               q.FieldByName("sku").AsString(), q.FieldByName("colour_value").AsString()},
              std::move(kept));
    }
    // The caret starts on the first PLU's external code.
    ShowAt(C::ecExternal);
  }
  // Focus is set only after the busy block has closed.
  Grid->setFocus();
}

void TExtCodesPage::Apply() {
  // A disabled button means a save is already running, so the call returns without doing anything.
  if (!ApplyButton->isEnabled()) return;
  // A second click waits for the button; the window waits for the save.
  ApplyButton->setEnabled(false);
  struct Reenable {
    QToolButton* button;
    // The destructor enables the button again on every exit, including an exception thrown from
    // SaveRows.
    ~Reenable() { button->setEnabled(true); }
  } reenable{ApplyButton};
  // Only what the user typed is written, without its outer blanks (a SKU
  // in capitals), and shown as written.
  const std::vector<Editable> columns = {
      {C::ecExternal, "EXTERNAL_BARCODE", [](QString& text) { return QVariant(text = C::ExternalCode(text)); }},
      {C::ecSKU, "SKU", [](QString& text) { return QVariant(text = C::SKU(text)); }}};
  // Each row writes only the external code and SKU cells that differ from what was read. The rows
  // are saved in one TPageSaveClass unit.
  SaveRows({"Saving please wait...", "PRODUCTS", kApplyWhere, "The external barcodes",
            "External Barcodes saved successfuly!", {}},
           [&](int i, kdb::Table& table, kui::KvBusyGuard&) { EditChangedColumns(i, table, columns); });
}
