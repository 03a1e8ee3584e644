// The product options page: layout, wiring and handlers, with the TForm1
// entry points of those handlers. The grid is drawn and moved through as
// the external codes grid is (ExtCodesPageF).
#include "OptionsPageF.h"

#include <QLabel>
#include <QToolButton>

#include <optional>

#include "DataModF.h"
#include "Format.h"
#include "InfoPageF.h"
#include "KvBusyGuard.h"
#include "KvEdit.h"
#include "KvStringGrid.h"
#include "PickList.h"
#include "StyleExtrasClass.h"
#include "StyleKeeperForm.h"

namespace {

using X = TStyleExtrasClass;

// The same handler name is used for the Apply click and as Save.where in Apply.
constexpr char kApplyWhere[] = "TForm1::SpButOptionsApplyClick";

// The array is sized by X::ocColumns, and every column has the same width.
const TListPage::Column kColumns[X::ocColumns] = {{"Style", X::kOptionWidth},       {"Colour", X::kOptionWidth},
                                                  {"Description", X::kOptionWidth}, {"Option", X::kOptionWidth},
                                                  {"Value", X::kOptionWidth}};

}  // namespace

// ----- TForm1 entry points ------------------------------------------------------------------

void TForm1::SpButInfoMoreDetailClick() { OptionsPage->Open(); }
void TForm1::SpButOptionsApplyClick() { OptionsPage->Apply(); }

// ----- TOptionsPage -------------------------------------------------------------------------

TOptionsPage::TOptionsPage(TForm1& form)
    : TListPage(form, "TabSheetOptions", "More Details", "PanelOptionsStyle", "SGridProdOpts", X::kOptionFixedCols,
                "SpButOptionsApply") {
  // The grid is drawn with the external codes grid's handler.
  Grid->OnDrawCell = [&form](kui::KvStringGrid& g, QPainter& p, int c, int r, const QRect& rect,
                             kui::KvGridDrawState s) { form.SGridExtCodeDrawCell(g, p, c, r, rect, s); };
  Grid->OnKeyPress = [&form](kui::KvStringGrid& g, QChar& key) {
    // Key presses also go to the external codes handler, wrapped in Guard under that handler's
    // name; drawing is not wrapped.
    form.Guard("TForm1::SGridExtCodeKeyPress", [&] { form.SGridExtCodeKeyPress(g, key); });
  };
  OnClick(ApplyButton, kApplyWhere, [&form] { form.SpButOptionsApplyClick(); });
}

void TOptionsPage::Open() {
  const QString rootPLU = Form.LoadedRootPLU();
  // This returns before the grid is reset, so whatever the page showed stays as it was.
  if (rootPLU.isEmpty()) {
    DMDB->ShowMessage("Please select a style.");
    return;
  }
  const QString style = Form.EditSupplierStyle->text();
  // Colour and description are read once and repeated in every row.
  const QString colour = kui::SelectedPickName(Form.ComboBoxColours);
  const QString description = Form.EditDescription->text();
  const Currency retail = kos::TextToCurrency(Form.EditRetailPrice->text());
  StylePanel->setText(style);
  ResetGrid(kColumns);
  // optionIds_ is cleared together with the kept rows (ResetGrid), because Apply indexes both by
  // the same i.
  optionIds_.clear();
  // The root PLU is kept so that Apply writes to the root PLU that was opened, not to whatever is
  // on screen later.
  rootPLU_ = rootPLU;

  // Every stored value of the root PLU in one statement; the first row of
  // an option is its value.
  kdb::Query& stored = Read(X::OptionValuesSQL(rootPLU), DMDB->DBQueryRemote2,
                            "The options of root PLU " + rootPLU + " could not be read.");
  // Each option_id is mapped to the ID of its first stored row. The value map below is keyed by
  // row ID, so only that first row's value is ever looked up.
  const QHash<QString, qint64> ids = TPageSaveClass::FirstIdByKey(stored, "option_id");
  QHash<qint64, QVariant> values;
  for (stored.First(); !stored.Eof(); stored.Next())
    values.insert(stored.FieldByName("id").AsInteger(), stored.FieldByName("value").Value());

  // SizeScaleRatioTotal is called at most once, and only if ShownOption asks for the total. The
  // lambda captures ratioTotal by reference, so the cached value lives for the whole of Open.
  std::optional<int> ratioTotal;  // read once, when first needed
  const auto total = [&] {
    if (!ratioTotal) ratioTotal = Form.SizeScaleRatioTotal();
    return *ratioTotal;
  };
  // The option list runs on DBQueryRemote1, while the stored values were read on DBQueryRemote2.
  kdb::Query& options = Read(X::OptionListSQL(), DMDB->DBQueryRemote1, "The product options could not be read.");
  for (options.First(); !options.Eof(); options.Next()) {
    const QString id = options.FieldByName("id").AsString();
    const QString name = options.FieldByName("name").AsString();
    TPageSaveClass::KeptRow kept;
    QVariant value;  // null: no row
    const std::optional<qint64> row = IdOf(ids, id);
    // With a stored row, the kept key is that row's ID and the base value is the stored value.
    if (row) {
      kept.key = *row;
      value = values.value(*row);
    }
    const QString shown = X::ShownOption(name, value.toString(), retail, total);
    // Without a row the option stands at the value shown: that is what any
    // Apply stores for it, so another user's Apply that stored it meanwhile
    // changed nothing.
    kept.base.Set("VALUE", row ? value : QVariant(X::StoredOption(name, shown)));
    kept.base.SetCaption("VALUE", "The option " + name);
    // KeepRow and optionIds_ are appended together, so grid row i + 1 belongs to optionIds_[i].
    KeepRow({style, colour, description, name, shown}, std::move(kept));
    optionIds_.push_back(id);
  }
  ShowAt(X::ocValue);
  Grid->setFocus();
}

void TOptionsPage::Apply() {
  // PRODUCTOPTIONS is locked because it has no unique index. The look-up is the same statement
  // Open used, keyed on option_id, so ids maps options the same way.
  SaveKeyedRows({"Please wait...", "PRODUCTOPTIONS", kApplyWhere, "The options", "Options were saved successfully.",
                 {"PRODUCTOPTIONS"}},
                X::OptionValuesSQL(rootPLU_), "option_id",
                [&](int i, kdb::Table& table, kui::KvBusyGuard& busy, const QHash<QString, qint64>& ids) {
                  // Grid row 0 is the header, so kept row i is grid row i + 1.
                  const int row = i + 1;
                  const QString name = Grid->Cell(X::ocOption, row);
                  busy.SetMessage("Please saving option: " + name);
                  TPageSaveClass::KeptRow& kept = Rows[size_t(i)];
                  // Changed compares the cell as typed, before it is normalised.
                  const bool changed = kept.Changed(X::ocValue, Grid->Cell(X::ocValue, row));
                  // The value is normalised even when unchanged, because it is also the value a
                  // missing row is inserted with.
                  const QString value = X::StoredOption(name, Grid->Cell(X::ocValue, row));
                  // The cell is rewritten only when the value changed, so unchanged cells keep
                  // their text.
                  if (changed) Grid->SetCell(X::ocValue, row, value);  // shown as stored
                  const QString& option = optionIds_[size_t(i)];
                  // The ID comes from the look-up done under the lock. For example, an unchanged
                  // option that has no row gets empty update values but a full insert of ROOT_PLU,
                  // OPTION_ID and VALUE.
                  TPageSaveClass::UpsertKeyedRow(
                      table, IdOf(ids, option), kept,
                      changed ? TPageSaveClass::Values{{"VALUE", value}} : TPageSaveClass::Values{},
                      {{"ROOT_PLU", rootPLU_}, {"OPTION_ID", option}, {"VALUE", value}}, "The option " + name);
                });
}
