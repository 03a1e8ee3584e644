/*
 * Builds a stock-listing window on the report frame from a set of listing rules. The constructor
 * adds a coloured bar and the "Group By:" choice. AskReportInput lists the chosen attribute's
 * values for checking and only then fixes the group fields. FillReport then writes the header row,
 * runs the rules' one statement and streams their rows through WriteRow, which also records what
 * each content-fitted column holds. FitColumns sizes those columns once the grand "Totals" row is
 * written. Printing builds TForm2 from the same rules, titled after the group of the last run.
 */
#include "StockListingForm.h"

#include "DataModF.h"
#include "KVFormUtilSelectChListF.h"
#include "KvColour.h"
#include "KvStringGrid.h"
#include "StockListingPrintForm.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kDefaultColWidth = 72;
constexpr int kPumpMilliseconds = 50;  // how often a long fill lets the window repaint
}  // namespace

TStockListingForm::TStockListingForm(std::unique_ptr<TStockListingClass> listing, const QString& title)
    : listing_(std::move(listing)) {
  SetReportTitle(title);
  PrintRefusal = kPrintRefusal;
  RunFailedText = "The report could not be run:\n\n";
  SetEscapeCloses(false);
  BranchItemOffset = {4, 2};
  SpeedButtonClearBranch = SpButClearBranch;
  SpeedButtonClearBranch->setObjectName("SpeedButtonClearBranch");

  PanelBar = new QWidget(this);
  PanelBar->setObjectName("PanelBar");
  PanelBar->setFixedHeight(kBarHeight);
  kui::PaintBackground(PanelBar, kvColour(kFixedColour));
  // The bar goes at position 1 of the frame's vertical body, after its first widget; with any
  // other layout it is not placed.
  if (auto* body = qobject_cast<QVBoxLayout*>(layout())) body->insertWidget(1, PanelBar);

  LabelGroupBy = new QLabel("Group By:");
  QFont font = LabelGroupBy->font();
  font.setPixelSize(kFilterFontPixels);
  LabelGroupBy->setFont(font);
  ComboBoxGroupBy = new QComboBox;
  ComboBoxGroupBy->setObjectName("ComboBoxGroupBy");
  ComboBoxGroupBy->setFont(font);
  ComboBoxGroupBy->setMinimumWidth(160);
  AddFilterOption(LabelGroupBy);
  AddFilterOption(ComboBoxGroupBy);
}

TStockListingForm::~TStockListingForm() = default;

// ----- lists and group fields ---------------------------------------------------------

void TStockListingForm::LoadLists() {
  LoadBranches();
  FillGroupBy();
}

void TStockListingForm::FillGroupBy() {
  ComboBoxGroupBy->clear();
  ComboBoxGroupBy->addItems(TStockGroupByClass::Captions(TStockGroupByClass::ListingChoices()));
  ComboBoxGroupBy->setCurrentIndex(TStockGroupByClass::kListingDefault);
}

void TStockListingForm::SetGroupFields(int index) {
  const auto& choices = TStockGroupByClass::ListingChoices();
  // An out-of-range index, such as -1 when nothing is selected, falls back to the default choice.
  if (index < 0 || index >= static_cast<int>(choices.size())) index = TStockGroupByClass::kListingDefault;
  const TGroupChoice& c = choices[size_t(index)];
  GroupIndex = static_cast<quint8>(index);
  GroupCaption = c.Caption;
  GroupIdColumn = c.IdColumn;
  GroupNameColumn = c.NameColumn;
  GroupColumnTitle = c.ColumnTitle;
  GroupValuesSQL = c.ValuesSQL;
}

void TStockListingForm::LoadGroupValues(QStringList& list, const QString& valuesSql) {
  kdb::Query* q = DMDB->DBQueryRemote1;
  // Throwing ends the run so that the frame reports the failure instead of showing an empty list.
  if (!DMDB->RunQuery(valuesSql, q)) throw kdb::DbError(DMDB->LastError);
  list.clear();
  // Items are "name=id"; FillReport later takes each checked id back out with ItemId.
  for (q->First(); !q->Eof(); q->Next())
    list << q->FieldByName("name").AsString() + "=" + q->FieldByName("id").AsString();
  q->Close();
}

// ----- the run ----------------------------------------------------------------------------

bool TStockListingForm::AskReportInput() {
  // The choice as it stands now; it becomes the report's group only once the
  // run starts.
  const int index = ComboBoxGroupBy->currentIndex();
  const auto& choices = TStockGroupByClass::ListingChoices();
  // With no valid selection, returning false leaves the window and grid untouched.
  if (index < 0 || index >= static_cast<int>(choices.size())) return false;
  const TGroupChoice& choice = choices[size_t(index)];
  QStringList values;
  LoadGroupValues(values, choice.ValuesSQL);
  TKVFormUtilSelectChList dialog(this);
  dialog.Title = "Select " + choice.Caption;
  dialog.SetItems(values);
  if (!dialog.Execute()) return false;
  dialog.GetCheckedItems(&checked_);
  // For example, 12 values with 12 checked gives true, so the statement need not limit stock rows
  // to the values' PLUs.
  allChecked_ = checked_.size() == values.size();
  // The group is fixed only after OK, so a cancelled dialog keeps the previous run's group for
  // printing.
  SetGroupFields(index);
  return true;
}

void TStockListingForm::ResetGrid() {
  TReportFrameForm::ResetGrid();
  const auto& columns = listing_->Columns();
  SGridRep->SetColCount(listing_->ColumnCount());
  SGridRep->SetFixedCols(0);
  SGridRep->SetDefaultColWidth(kDefaultColWidth);
  // Columns that fit their content keep this width only until FitColumns.
  for (int c = 0; c < listing_->ColumnCount(); ++c) SGridRep->SetColWidth(c, columns[size_t(c)].Width);
}

void TStockListingForm::WriteRow(int& row, const QStringList& cells) {
  // An empty list is the blank row after a group: nothing is written, but the row still advances.
  if (!cells.isEmpty()) {
    SGridRep->SetRowTexts(row, cells);
    // Header and "Totals" rows are not tracked; FitColumns measures those texts in bold
    // separately.
    if (!listing_->IsBoldText(cells[0]))
      for (size_t c = 0; c < content_.size() && c < size_t(cells.size()); ++c) {
        TColumnContent& content = content_[c];
        if (!Listing().Columns()[c].FitsContent) continue;
        const QString& text = cells[qsizetype(c)];
        // This is a length in characters, not pixels.
        content.longest = qMax(content.longest, text.size());
        for (QChar ch : text) content.chars.insert(ch);
      }
  }
  ++row;
  // After the header, row is 1 and the count is 3: the next row's slot plus one empty row.
  SGridRep->SetRowCount(row + 2);
}

void TStockListingForm::FitColumns() {
  const auto& columns = listing_->Columns();
  const QFontMetrics plain(SGridRep->font());
  QFont boldFont = SGridRep->font();
  boldFont.setBold(true);
  const QFontMetrics bold(boldFont);
  // The cell's text is inset 2 px at either side, and a grid line follows it.
  constexpr int kInsets = 2 + 2 + 1;
  for (size_t c = 0; c < columns.size() && c < content_.size(); ++c) {
    if (!columns[c].FitsContent) continue;
    int widestChar = 0;
    for (QChar ch : content_[c].chars) widestChar = qMax(widestChar, plain.horizontalAdvance(ch));
    // The bold rows hold the title and "Totals" in column 0.
    int width = qMax(bold.horizontalAdvance(SGridRep->Cell(int(c), 0)), int(content_[c].longest) * widestChar);
    if (c == 0) width = qMax(width, bold.horizontalAdvance(TStockListingClass::kTotals));
    // For example, 90 px becomes 95.
    SGridRep->SetColWidth(int(c), width + kInsets);
  }
}

void TStockListingForm::FillReport() {
  // The header row always stands in row 0, so the grand "Totals" row lies
  // below it (and prints) even when no value has stock.
  content_.assign(listing_->Columns().size(), TColumnContent{});
  int row = 0;
  WriteRow(row, listing_->HeaderRow(GroupColumnTitle));
  QStringList ids;
  for (const QString& value : checked_) ids << TKVFormUtilSelectChList::ItemId(value);
  // SetGroupFields keeps GroupIndex within the choices.
  const TGroupChoice& group = TStockGroupByClass::ListingChoices()[GroupIndex];
  ReportSQL = listing_->RunStatement(group, ids, allChecked_, BranchCondition());
  kdb::Query* q = DMDB->DBQueryRemote1;
  if (!DMDB->RunQuery(ReportSQL, q)) throw kdb::DbError(DMDB->LastError);
  QElapsedTimer pump;
  pump.start();
  listing_->ListRun(
      *q, [&](const QStringList& cells) { WriteRow(row, cells); },
      [&] {
        // ListRun calls this often; the window repaints at most every 50 ms.
        if (pump.elapsed() < kPumpMilliseconds) return;
        ProcessMessages();
        pump.restart();
      });
  q->Close();
  // The grand totals go in the next free row without advancing, so the count leaves one empty row
  // after it.
  SGridRep->SetRowTexts(row, listing_->GrandTotalsRow());
  SGridRep->SetRowCount(row + 2);
  // This runs after every row is written, so content_ is complete.
  FitColumns();
}

// ----- printing and drawing ------------------------------------------------------------

std::unique_ptr<TGridReportForm> TStockListingForm::CreatePrintForm() {
  return std::make_unique<TForm2>(*listing_);
}

void TStockListingForm::PreparePrintForm(TGridReportForm& form) {
  form.SetTitle(ReportTitle() + " By " + GroupCaption);
  // The cast relies on CreatePrintForm having made a TForm2.
  static_cast<TForm2&>(form).QRLabGroupTitle->Caption = GroupColumnTitle;
}

bool TStockListingForm::IsBoldRow(int row) const {
  // Row 0 is always bold; other rows are bold by their column 0 text, such as "Totals".
  return row == 0 || listing_->IsBoldText(SGridRep->Cell(0, row));
}

Qt::Alignment TStockListingForm::ColumnAlignment(int col) const {
  const auto& columns = listing_->Columns();
  // Columns outside the listing are left-aligned.
  return col >= 0 && col < listing_->ColumnCount() && columns[size_t(col)].Right ? Qt::AlignRight
                                                                                   : Qt::AlignLeft;
}
