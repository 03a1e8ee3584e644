// Navigation and the printed style sheet: layout, wiring and handlers, with
// the TForm1 entry points of those handlers.
#include "NavigationBarF.h"

#include <QBoxLayout>
#include <QStackedWidget>
#include <QToolButton>

#include "DataModF.h"
#include "KvBusyGuard.h"
#include "KvEdit.h"
#include "KvStringGrid.h"
#include "OptionsForm.h"
#include "StyleKeeperControls.h"
#include "StyleKeeperForm.h"
#include "StyleListClass.h"
#include "StyleNavigationClass.h"
#include "StyleSheetPrintForm.h"

// ----- TForm1 entry points ---------------------------------------------------------------

void TForm1::SpButNavFirstClick() { NavigationBar->Step(TStyleNavigationClass::navFirst); }

void TForm1::SpButNavPrevClick() { NavigationBar->Step(TStyleNavigationClass::navPrior); }

void TForm1::SpButNavNextClick() { NavigationBar->Step(TStyleNavigationClass::navNext); }

void TForm1::SpButNavLastClick() { NavigationBar->Step(TStyleNavigationClass::navLast); }

// Cancelling the options dialog prints nothing; only the kOnlyThisStyle choice limits the sheet to
// the style in the supplier style box, and any other choice prints every style.
void TForm1::SpButPrintClick() {
  TFormOptions options(this);
  if (options.Execute()) HandlePrint(options.ItemIndex() == TFormOptions::kOnlyThisStyle);
}

void TForm1::HandlePrint(bool onlyThisStyle) {
  // Guard runs the print under the handler's name; a kdb::DbError thrown by PrepareStyleSheet
  // leaves the lambda before Preview, so no report is shown.
  Guard("TForm1::HandlePrint", [this, onlyThisStyle] {
    // The report is owned here and is destroyed when the lambda returns, after Preview has
    // returned.
    const std::unique_ptr<TQuickReport1> report = NavigationBar->PrepareStyleSheet(onlyThisStyle);
    report->Preview(this);
  });
}

// ----- the bar --------------------------------------------------------------------------

TNavigationBar::TNavigationBar(TForm1& form, QWidget* bar, QBoxLayout* row) : TFormPart(form) {
  // The four stepping buttons are 44 wide and the two text buttons are 80 wide.
  SpButNavFirst = skui::MakeButton(bar, "SpButNavFirst", "|<", 44);
  SpButNavPrev = skui::MakeButton(bar, "SpButNavPrev", "<", 44);
  SpButNavNext = skui::MakeButton(bar, "SpButNavNext", ">", 44);
  SpButNavLast = skui::MakeButton(bar, "SpButNavLast", ">|", 44);
  SpButNavSearch = skui::MakeButton(bar, "SpButNavSearch", "Search", 80);
  SpButPrint = skui::MakeButton(bar, "SpButPrint", "Print", 80);
  // SpButPrint is made here but left out of this row.
  for (QToolButton* b : {SpButNavFirst, SpButNavPrev, SpButNavNext, SpButNavLast, SpButNavSearch})
    row->addWidget(b);

  // The grid's parent is the form, not the bar, and it stays hidden: it exists only as the source
  // the report reads.
  StringGrid1 = new kui::KvStringGrid(&form);
  StringGrid1->setObjectName("StringGrid1");
  // With no fixed rows or columns, row 0 is the first data row. The grid starts empty until
  // PrepareStyleSheet sizes it.
  StringGrid1->SetFixedRows(0);
  StringGrid1->SetFixedCols(0);
  StringGrid1->SetColCount(TStyleListClass::kStyleSheetColumns);
  StringGrid1->SetRowCount(0);
  StringGrid1->hide();

  // The lambdas hold the form by reference, so the form must outlive these buttons.
  OnClick(SpButNavFirst, "TForm1::SpButNavFirstClick", [&form] { form.SpButNavFirstClick(); });
  OnClick(SpButNavPrev, "TForm1::SpButNavPrevClick", [&form] { form.SpButNavPrevClick(); });
  OnClick(SpButNavNext, "TForm1::SpButNavNextClick", [&form] { form.SpButNavNextClick(); });
  OnClick(SpButNavLast, "TForm1::SpButNavLastClick", [&form] { form.SpButNavLastClick(); });
  OnClick(SpButNavSearch, "TForm1::SpButNavSearchClick", [&form] { form.SpButNavSearchClick(); });
  OnClick(SpButPrint, "TForm1::SpButPrintClick", [&form] { form.SpButPrintClick(); });
}

void TNavigationBar::Step(int direction) {
  // If the user does not confirm, nothing moves and the open tab is kept.
  if (!Form.ConfirmLoseChanges(TForm1::kLeaveUnsaved)) return;
  // The open tab is taken before FormShow redraws the window, so ShowTabSheet can return to it
  // afterwards.
  QWidget* shown = Form.PageCtrlSF->currentWidget();
  // A catalogue step by statement is run only when NavigateSearchResults reports that it did not
  // step through a kept search list.
  if (!Form.NavigateSearchResults(direction)) {
    kdb::Query* q = DMDB->DBQueryRemote1;
    // From the root PLU the window loaded, whatever is typed in the box.
    Form.RootPLUToOpen = TStyleNavigationClass::Step(
        direction, Form.LoadedRootPLU(), Form.EditSupplierStyle->text(), [q](const QString& sql) -> kdb::DataSet& {
          // A failed statement throws instead of handing back an empty query, so RootPLUToOpen is
          // not assigned and FormShow is not reached.
          if (!DMDB->RunQuery(sql, q)) throw kdb::DbError(kStepFailed + DMDB->LastError);
          return *q;
        });
  }
  // This runs after either kind of step.
  Form.FormShow();
  Form.ShowTabSheet(shown);
}

std::unique_ptr<TQuickReport1> TNavigationBar::PrepareStyleSheet(bool onlyThisStyle) {
  // nullopt means all styles; the text is read before the busy guard goes up.
  const std::optional<QString> style =
      onlyThisStyle ? std::optional<QString>(Form.EditSupplierStyle->text()) : std::nullopt;
  {
    // The guard is scoped to the read, so it is gone before the report is built and previewed.
    kui::KvBusyGuard busy(&Form, "Please wait...");
    kdb::Query* q = DMDB->DBQueryRemote1;
    if (!DMDB->RunQuery(TStyleListClass::StyleSheetSQL(style), q)) throw kdb::DbError(kSheetFailed + DMDB->LastError);
    // Each print replaces the grid's contents and resizes it to the record count; a query with no
    // rows leaves the grid empty.
    StringGrid1->ClearCells();
    StringGrid1->SetRowCount(q->RecordCount());
    int row = 0;
    // The row index starts at 0 because the grid has no fixed rows.
    for (q->First(); !q->Eof(); q->Next()) StringGrid1->SetRowTexts(row++, TStyleListClass::StyleSheetCells(*q));
    // The query is closed so DBQueryRemote1, which Step also uses, is left idle.
    q->Close();
  }
  auto report = std::make_unique<TQuickReport1>();
  // The report reads StringGrid1, which keeps these rows until the next print.
  report->SetGrid(StringGrid1);
  report->SetTitle(TStyleListClass::StyleSheetTitle(style));
  return report;
}
