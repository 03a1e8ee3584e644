/*
 * Base for the grid pages that list one row per database record of the style on screen. The
 * constructor builds a top row (style panel and Apply button) above a string grid. A page refills
 * the grid with ResetGrid, then one KeepRow per record, then ShowAt. Rows runs parallel to the
 * grid: Rows[i] belongs to grid row i + 1, because row 0 is the header. Apply goes through
 * SaveRows, or SaveKeyedRows when ids must be looked up first. Either way, the page's row callback
 * runs once per kept index inside one TPageSaveClass unit, and on success the kept texts are
 * brought up to date.
 */
#include "ListPageF.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "DataModF.h"
#include "KvBusyGuard.h"
#include "KvStringGrid.h"
#include "ListGridClass.h"
#include "StyleKeeperControls.h"
#include "StyleKeeperForm.h"

// A failed query throws kdb::DbError carrying the given text instead of returning. The reference
// returned is the shared query passed in, so the next Read on that query replaces these results.
kdb::Query& TListPage::Read(const QString& sql, kdb::Query* query, const QString& failure) {
  if (!DMDB->RunQuery(sql, query)) throw kdb::DbError(failure);
  return *query;
}

// The panel is handed back through the reference argument, so the constructor can set StylePanel
// while it builds the layout.
QHBoxLayout* TListPage::TopRow(QWidget* sheet, QLabel*& stylePanel, const char* panelName) {
  auto* top = new QHBoxLayout;
  stylePanel = skui::MakePanel(sheet, panelName, QString());
  stylePanel->setMinimumWidth(200);
  top->addWidget(skui::MakeLabel(sheet, nullptr, "Style:"));
  top->addWidget(stylePanel);
  top->addStretch(1);
  return top;
}

// The Apply button is added to the top row after the stretch, which puts it at the row's
// right-hand end.
TListPage::TListPage(TForm1& form, const char* sheetName, const QString& title, const char* panelName,
                     const char* gridName, int fixedCols, const char* applyName)
    : TFormPart(form, sheetName, title) {
  Top = TopRow(Sheet, StylePanel, panelName);
  ApplyButton = skui::MakeButton(Sheet, applyName, "Apply", 90);
  Top->addWidget(ApplyButton);
  SheetLayout()->addLayout(Top);
  Grid = new kui::KvStringGrid(Sheet);
  Grid->setObjectName(gridName);
  TListGridClass::Look(*Grid, fixedCols);
  SheetLayout()->addWidget(Grid, 1);
}

// Rows is emptied together with the grid, so that kept index i and grid row i + 1 keep meaning the
// same record. Only the header row survives, and each column takes its header and width from the
// array.
void TListPage::ResetGrid(const Column* columns, int count) {
  Rows.clear();
  Grid->ClearCells();
  Grid->SetColCount(count);
  Grid->SetRowCount(1);
  for (int col = 0; col < count; ++col) {
    Grid->SetCell(col, 0, columns[col].header);
    Grid->SetColWidth(col, columns[col].width);
  }
}

// The kept texts are read back from the grid rather than copied from the argument, so later
// comparisons start from exactly what the grid holds.
void TListPage::KeepRow(const QStringList& texts, TPageSaveClass::KeptRow kept) {
  const int row = Grid->RowCount();
  Grid->SetRowCount(row + 1);
  Grid->SetRowTexts(row, texts);
  kept.texts = Grid->RowTexts(row);
  Rows.push_back(std::move(kept));
}

// Row 1 is the first record row, just below the header.
void TListPage::ShowAt(int col) {
  ShowSheet();
  Grid->SetCurrent(col, 1);
}

// In-place editing is ended first, so a cell still being typed in is settled before any cell is
// read.
bool TListPage::SaveRows(const Save& save, const RowWrite& row, const std::function<void()>& prepare) {
  Grid->SetEditorMode(false);
  TPageSaveClass::Outcome outcome;
  {
    kui::KvBusyGuard busy(&Form, save.waitText);
    kdb::Table& table = *DMDB->DBTableR1;
    // When the table cannot be opened, this throws out of SaveRows before anything is written, and
    // no message is shown here.
    if (!DMDB->GetTable(save.table, &table)) throw kdb::DbError("The table " + save.table + " could not be opened.");
    const TDMDB::LogRecord posts(*DMDB);  // the rows' post records in one write
    TPageSaveClass unit(*DMDB->DBDatabaseRemote, save.where);
    unit.LockTables = save.lockTables;
    // The row callback gets the index into Rows, and prepare runs inside the same unit before the
    // rows are written.
    outcome = unit.RunKeeping(Rows, static_cast<int>(Rows.size()), [&](int i) { row(i, table, busy); }, prepare);
    // What the grid shows now is what is stored.
    if (outcome.Saved())
      for (size_t i = 0; i < Rows.size(); ++i) Rows[i].texts = Grid->RowTexts(int(i) + 1);
  }
  // The message comes after the busy block has closed, so the wait text is gone when it appears.
  DMDB->ShowMessage(outcome.Saved() ? save.savedText : TPageSaveClass::FailureText(save.what, outcome));
  return outcome.Saved();
}

bool TListPage::SaveKeyedRows(const Save& save, const QString& lookUpSql, const QString& keyColumn,
                              const std::function<void(int, kdb::Table&, kui::KvBusyGuard&,
                                                       const QHash<QString, qint64>&)>& row) {
  // The ids map is captured by reference. The row callbacks therefore see whatever prepare put
  // into it.
  QHash<QString, qint64> ids;
  return SaveRows(
      save, [&](int i, kdb::Table& table, kui::KvBusyGuard& busy) { row(i, table, busy, ids); },
      [&] {
        // The look-up uses DBQueryRemote2, apart from the DBTableR1 the rows are written through.
        // For each key it keeps the id that FirstIdByKey picks.
        ids = TPageSaveClass::FirstIdByKey(Read(lookUpSql, DMDB->DBQueryRemote2, save.what + " could not be read."),
                                              keyColumn);
      });
}

// A key that is absent gives nullopt, so a stored id of 0 is still told apart from no id.
std::optional<qint64> TListPage::IdOf(const QHash<QString, qint64>& ids, const QString& key) {
  return ids.contains(key) ? std::optional<qint64>(ids.value(key)) : std::nullopt;
}

void TListPage::EditChangedColumns(int i, kdb::Table& table, const std::vector<Editable>& columns) {
  // The record's grid row is one below its kept index because of the header row.
  const int row = i + 1;
  TPageSaveClass::KeptRow& kept = Rows[size_t(i)];
  TPageSaveClass::Values shown;
  for (const Editable& e : columns) {
    QString text = Grid->Cell(e.col, row);
    // Columns that kept.Changed reports as unchanged are skipped. A row where nothing changed
    // therefore writes nothing.
    if (!kept.Changed(e.col, text)) continue;
    // The value callback may rewrite the text, and the cell then shows the rewritten form. A
    // callback that trims would turn " 123 " into "123", both in the cell and in the value
    // written.
    const QVariant value = e.value(text);
    Grid->SetCell(e.col, row, text);
    shown.emplace_back(e.field, value);
  }
  // Only the changed fields are passed, together with the base values captured at read time and a
  // "PLU …" label built from the row's key.
  if (!shown.empty()) TPageSaveClass::EditRow(table, kept.key, kept.base, shown, "PLU " + kept.key.toString());
}
