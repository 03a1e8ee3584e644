// The report window frame on both engines, through a small report of the
// test's own: start-up, the branch selector, the run with its wait window,
// the refusals before a run, printing, export and the grid's drawing.
#include "../ReportsTestUtil.h"

#include "KVExportClass.h"
#include "KvColour.h"
#include "KvDbTestSupport.h"
#include "LoadingForm.h"
#include "PickList.h"
#include "PreviewDialog.h"
#include "ReportFrameForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {

using kvtest::Engine;
using reptest::ReadAll;

// The text of the wait window on screen, "" when none shows.
QString WaitText() {
  // Looks through every top-level widget for a visible TFormLoading. A loading form that exists
  // but is hidden counts as none, so "" means no wait window is on screen.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<TFormLoading*>(w); f && f->isVisible()) return f->PanelMsg->text();
  return {};
}

// Stock lines with their branch: one row per line, a totals row at the end.
class TTestReport : public TReportFrameForm {
 public:
  // When set, AskReportInput returns false and the run stops before FillReport, so runs does not
  // grow.
  bool cancelInput = false;
  // When set, FillReport throws a DbError before any query runs.
  bool failRun = false;
  int runs = 0;
  QString lastSql;
  // Holds the wait window's text at the start of each run and again after the first record's
  // message.
  QStringList waitTexts;
  // Records isEnabled() inside FillReport, so a test can check that the frame disables the window
  // during a run.
  bool enabledDuringRun = true;

  TTestReport() {
    SetReportTitle("Test Stock Listing");
    // This is the first text the user sees when Print is pressed before a successful run.
    PrintRefusal = "Please run the report first.";
  }

 protected:
  bool AskReportInput() override { return !cancelInput; }

  // The base reset comes first, then four columns with the branch column's width at -1. Row 0
  // holds the header texts, so data rows start at 1.
  void ResetGrid() override {
    TReportFrameForm::ResetGrid();
    SGridRep->SetColCount(4);
    SGridRep->SetDefaultColWidth(120);
    SGridRep->SetColWidth(3, -1);  // the branch id, hidden on screen
    SGridRep->SetRowTexts(0, {"Code", "Name", "Qty", "Branch"});
  }

  // The wait text and the enabled state are recorded before the failure throw, so even a failed
  // run leaves them. BranchCondition() is placed before "order by": with branch 2 chosen, the
  // statement ends " and branch_id = 2 order by code".
  void FillReport() override {
    ++runs;
    waitTexts << WaitText();
    enabledDuringRun = isEnabled();
    if (failRun) throw kdb::DbError("the test's run failed");
    lastSql = "select code, name, qty, branch_id from stockitems where qty is not null" + BranchCondition() +
              " order by code";
    kdb::Query* q = DMDB->DBQueryRemote1;
    // Row 0 is the header. With the four stock items, records fill rows 1 to 4 and the totals go
    // to row 5: 4 - 1 + 10 + 2 = 15.
    int row = 1;
    qint64 total = 0;
    if (DMDB->RunQuery(lastSql, q))
      for (q->First(); !q->Eof(); q->Next(), ++row) {
        SetWaitMessage("Processing item: " + q->FieldByName("code").AsString());
        // Only the first record's message is captured, giving exactly two texts per successful
        // run.
        if (row == 1) waitTexts << WaitText();
        // The grid grows one row per record. The final SetRowCount below adds the totals row even
        // when the query returns nothing.
        SGridRep->SetRowCount(row + 1);
        SGridRep->SetRowTexts(row, {q->FieldByName("code").AsString(), q->FieldByName("name").AsString(),
                                    q->FieldByName("qty").AsString(), q->FieldByName("branch_id").AsString()});
        total += q->FieldByName("qty").AsInteger();
        ProcessMessages();
      }
    SGridRep->SetRowCount(row + 1);
    // Only three texts are given for four columns, so the branch cell of the totals row stays
    // empty.
    SGridRep->SetRowTexts(row, {"", "Totals", QString::number(total)});
  }

  // A row counts as bold, and as header-like, exactly when its column 1 reads "Totals". That is
  // why the totals row is painted in the fixed row's colour.
  bool IsBoldRow(int row) const override { return SGridRep->Cell(1, row) == "Totals"; }
  bool IsHeaderRow(int row) const override { return IsBoldRow(row); }
  // Only the quantity column is right-aligned, both on screen and in print.
  Qt::Alignment ColumnAlignment(int col) const override { return col == 2 ? Qt::AlignRight : Qt::AlignLeft; }
};

class ReportFrame : public kvfwtest::EditionDbTest {
 protected:
  std::unique_ptr<TTestReport> form;
  int previews = 0;
  int previewPages = 0;

  // The module is connected to the remote database, and the test creates its own tables there
  // through DBQueryRemote2. The staff row for ANNE with id 7 matches what WriteUser writes.
  void SetUp() override {
    EditionDbTest::SetUp();
    PrepareDatabase();
    dm = Module("ItemStockReport");
    TDMDB& m = *dm;
    ASSERT_TRUE(m.Init());
    ASSERT_TRUE(m.ConnectRemoteDB(false)) << m.LastError.toStdString();
    for (const char* sql : {
             "CREATE TABLE staff (id INTEGER, username VARCHAR(20), security_level INTEGER)",
             "CREATE TABLE branches (id INTEGER, name VARCHAR(30))",
             "CREATE TABLE stockitems (code VARCHAR(20), name VARCHAR(40), qty INTEGER, branch_id INTEGER)",
             "INSERT INTO staff (id, username, security_level) VALUES (7, 'ANNE', 1)",
             "INSERT INTO branches (id, name) VALUES (1, 'NORTH'), (2, 'WEST'), (3, 'EAST')",
             "INSERT INTO stockitems (code, name, qty, branch_id) VALUES ('A001', 'DRESS, RED', 4, 1),"
             " ('A002', 'SKIRT', -1, 2), ('A003', 'COAT', 10, 2), ('A004', 'SCARF', 2, 3)"})
      ASSERT_TRUE(m.RunQuery(sql, m.DBQueryRemote2)) << m.LastError.toStdString();
  }
  void TearDown() override {
    form.reset();
    EditionDbTest::TearDown();
  }
  // Previews are counted and their page counts kept before closing them. Every other dialog that
  // is not a message is accepted.
  void OtherDialog(QDialog& d) override {
    if (auto* preview = qobject_cast<kr::PreviewDialog*>(&d)) {
      ++previews;
      previewPages = preview->PageCount();
      d.reject();
      return;
    }
    d.accept();
  }

  // The user file holds the name and then the id, each ended by CR LF.
  void WriteUser() { reptest::WriteFile(dm->UserFileName(), "ANNE\r\n7\r\n"); }
  // The window as the program shows it at start.
  TTestReport& Start(bool withUser = true) {
    // Without the file the frame finds no user at start; see the first test.
    if (withUser) WriteUser();
    form = std::make_unique<TTestReport>();
    form->resize(1100, 600);
    form->show();
    QApplication::processEvents();
    return *form;
  }
  // The codes of the data rows only. This relies on the header being the first row and the totals
  // row the last.
  QStringList Codes() const {
    QStringList codes = form->SGridRep->ColTexts(0);
    codes.removeFirst();  // the header
    codes.removeLast();   // the totals row
    return codes;
  }
};

TEST_P(ReportFrame, WithoutAUserTheProgramEndsSilently) {
  TTestReport& f = Start(false);
  // No user means the program ends at once, shows no modal dialog and records no message.
  EXPECT_TRUE(f.Terminated());
  QApplication::processEvents();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(kui::ModalSeam::ShownCount(), 0);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_FALSE(f.ReportShown());
}

// A database the program cannot open is told, and the program ends failed.
TEST_P(ReportFrame, WithoutItsDatabaseTheProgramSaysWhyAndEndsFailed) {
  // The module is released before the database is broken, so the new module meets a database it
  // cannot open.
  dm.reset();
  BreakDatabase();
  dm = Module("ItemStockReport");
  // Shown as the entry point shows it, the application's loop running next.
  form = std::make_unique<TTestReport>();
  TTestReport& f = *form;
  WriteUser();
  f.show();
  // After 10 seconds the loop would exit with 99. When the program ends by itself first, exec
  // returns the start-failure code instead.
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // never reached when it ends
  EXPECT_EQ(QApplication::exec(), TDMDB::kStartFailedExitCode);
  EXPECT_TRUE(f.Terminated());
  EXPECT_EQ(f.ExitCode(), TDMDB::kStartFailedExitCode);
  EXPECT_FALSE(f.isVisible());
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("Error: The database could not be opened.\n\n")) << boxes[0].toStdString();
  // Which function is named in the log depends on the engine under test.
  EXPECT_TRUE(ReadAll(dm->LogFileName).contains(isPg() ? "TDMDB::ConnectRemoteDB" : "TDMDB::ConnectDBQSMode"));
  EXPECT_FALSE(f.ReportShown());
}

TEST_P(ReportFrame, BeforeARunPrintAndExportOnlyRefuse) {
  TTestReport& f = Start();
  ASSERT_FALSE(f.Terminated());
  EXPECT_TRUE(f.SGridRep->isHidden());
  f.SpButPrint->click();
  f.SpButExport->click();
  // The two refusals come in click order. They are the only two modal dialogs, and no preview or
  // file dialog opens.
  EXPECT_EQ(messages, (QStringList{"Please run the report first.",
                                   "There is nothing to print, please run the report."}));
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(fileDialogs, 0);
  EXPECT_EQ(kui::ModalSeam::ShownCount(), 2);
}

TEST_P(ReportFrame, ARunFillsAndShowsTheGridBehindTheWaitWindow) {
  TTestReport& f = Start();
  // Branches are listed by name as "NAME=id", with none selected at start, so the first run has no
  // branch condition.
  EXPECT_EQ(kui::PickItems(f.ComboBoxBranch), (QStringList{"EAST=3", "NORTH=1", "WEST=2"}));
  EXPECT_EQ(f.ComboBoxBranch->currentIndex(), -1);
  f.SpButView->click();
  // "Please wait..." is shown before the first record, then the per-item message replaces it.
  EXPECT_EQ(f.waitTexts, (QStringList{"Please wait...", "Processing item: A001"}));
  EXPECT_FALSE(f.enabledDuringRun);
  EXPECT_TRUE(f.isEnabled());
  EXPECT_TRUE(WaitText().isEmpty());
  EXPECT_TRUE(f.ReportShown());
  EXPECT_FALSE(f.lastSql.contains("branch_id ="));
  EXPECT_EQ(Codes(), (QStringList{"A001", "A002", "A003", "A004"}));
  EXPECT_EQ(f.SGridRep->RowTexts(5), (QStringList{"", "Totals", "15", ""}));
  kvtest::SaveScreenshot(&f, "ReportFrame");

  // One branch, then "Clear": all branches again.
  ASSERT_TRUE(kui::SelectPickValue(f.ComboBoxBranch, "2"));
  f.SpButView->click();
  EXPECT_TRUE(f.lastSql.contains(" and branch_id = 2 order by code"));
  EXPECT_EQ(Codes(), (QStringList{"A002", "A003"}));
  // Clearing sets the index back to -1, and the next run lists all four items again.
  f.SpButClearBranch->click();
  EXPECT_EQ(f.ComboBoxBranch->currentIndex(), -1);
  f.SpButView->click();
  EXPECT_EQ(Codes().size(), 4);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_P(ReportFrame, ACancelledInputLeavesThePreviousResult) {
  TTestReport& f = Start();
  f.SpButView->click();
  const QStringList before = f.SGridRep->ColTexts(1);
  f.cancelInput = true;
  f.SpButView->click();
  // The cancelled input never reached FillReport, and the grid keeps the previous run's rows.
  EXPECT_EQ(f.runs, 1);
  EXPECT_TRUE(f.ReportShown());
  EXPECT_EQ(f.SGridRep->ColTexts(1), before);
}

TEST_P(ReportFrame, AFailedRunIsLoggedAndLeavesTheWindowEnabledAndTheGridHidden) {
  TTestReport& f = Start();
  f.SpButView->click();
  f.failRun = true;
  f.SpButView->click();
  EXPECT_TRUE(f.isEnabled());
  EXPECT_FALSE(f.ReportShown());
  EXPECT_TRUE(WaitText().isEmpty());
  // The failure goes to the log under the view handler's name with the exception's text, and the
  // user is shown no message. Print then refuses as it does before any run.
  EXPECT_TRUE(LogText().contains("::SpButViewClick"));
  EXPECT_TRUE(LogText().contains("the test's run failed"));
  EXPECT_TRUE(messages.isEmpty());
  f.SpButPrint->click();
  EXPECT_EQ(messages, QStringList{"Please run the report first."});
}

TEST_P(ReportFrame, ExportWritesEveryRowAndColumnOfTheGrid) {
  TTestReport& f = Start();
  f.SpButView->click();
  fileChoice = reptest::FreshFolder("export") + "stock";
  f.SpButExport->click();
  // The hidden Branch column is exported, the name with a comma is quoted, and the totals row's
  // empty branch cell leaves a trailing comma.
  EXPECT_EQ(ReadAll(fileChoice + ".csv"), QByteArray("\xEF\xBB\xBF" "Code,Name,Qty,Branch\r\n"
                                                 "A001,\"DRESS, RED\",4,1\r\n"
                                                 "A002,SKIRT,-1,2\r\n"
                                                 "A003,COAT,10,2\r\n"
                                                 "A004,SCARF,2,3\r\n"
                                                 ",Totals,15,\r\n"));
  EXPECT_EQ(messages, QStringList{"Export complete."});
}

TEST_P(ReportFrame, PrintPreviewsTheGridUnderThePanelTitle) {
  TTestReport& f = Start();
  f.SpButView->click();
  f.SpButPrint->click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(previewPages, 1);
  EXPECT_TRUE(messages.isEmpty());

  auto print = f.PreparedPrintForm();
  ASSERT_NE(print, nullptr);
  // The prepared print form uses a zoom of 120.
  EXPECT_EQ(print->QuickRep1.Page.Zoom, 120);
  const auto pages = print->QuickRep1.RenderPages();
  ASSERT_EQ(pages.size(), 1u);
  const auto details = pages[0].BandsOf(kr::BandType::Detail);
  ASSERT_EQ(details.size(), 5u);  // rows 1 to 5; the header row is not a detail
  EXPECT_EQ(details[0]->FindText("QRLabCol1")->PrintedText(), "DRESS, RED");
  // The totals row is the fifth detail band, with its quantity right-aligned as on screen.
  EXPECT_EQ(details[4]->FindText("QRLabCol2")->PrintedText(), "15");
  EXPECT_EQ(details[4]->FindText("QRLabCol2")->alignment, kr::Alignment::Right);
  EXPECT_EQ(details[0]->FindText("QRLabCol3"), nullptr);  // hidden on screen, not printed
  EXPECT_EQ(pages[0].BandsOf(kr::BandType::PageHeader)[0]->FindText("QRLabelTitle")->PrintedText(),
            "Test Stock Listing");
}

TEST_P(ReportFrame, TheGridPaintsFixedHeaderCurrentAndPlainRows) {
  TTestReport& f = Start();
  f.SpButView->click();
  // Makes row 2 the current row. Each colour is then sampled one pixel inside the top-left corner
  // of the row's first cell.
  f.SGridRep->SetRow(2);
  const QImage shot = f.SGridRep->viewport()->grab().toImage();
  auto colourOf = [&](int row) { return QColor(shot.pixel(f.SGridRep->CellRect(0, row).topLeft() + QPoint(1, 1))); };
  EXPECT_EQ(kvColourValue(colourOf(0)), 0xC6FFFFu);  // fixed row
  EXPECT_EQ(kvColourValue(colourOf(5)), 0xC6FFFFu);  // the report's header-like totals row
  EXPECT_EQ(kvColourValue(colourOf(2)), 0xE9E9E9u);  // the current row
  // A plain data row that is neither current nor header-like is painted white.
  EXPECT_EQ(kvColourValue(colourOf(1)), 0xFFFFFFu);
}

// Instantiates every test of the fixture once for each database engine.
KV_DB_ENGINES(ReportFrame);

}  // namespace
