// StyleStockList on both engines: the batch reads against the report's
// one-line-at-a-time statements, runs through the picker with the options and
// the branch, a failed run, printing and export.
#include "KvPrintCheck.h"
#include "../../../tests/StockCatalogueTestUtil.h"

#include "KvCheckListBox.h"
#include "KvColour.h"
#include "KvEdit.h"
#include "KvStringGrid.h"
#include "LoadingForm.h"
#include "PickList.h"
#include "PreviewDialog.h"
#include "StyleStockQueryClass.h"
#include "StyleStockRepForm.h"
#include "StylesListForm.h"
#include "StylesListReportsForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using reptest::kHarrogate;

// ----- the reference: the statements of the report's original design ---------------------

// The (branch, colour) lines of one style: one row per pair with stock rows,
// its columns from the pair's lowest PLU with a stock row; then per line and
// block of 20 sizes the stock rows of that line; COUNTER; the size names read
// one after another in offset order.
struct Reference {
  // The style's lines as the per-line statements give them, held in the same struct LoadStyles
  // returns so that Dump can compare the two side by side.
  TStyleStock style;
  // Names is filled in offset order with no gaps, while Scale places each name at its offset
  // index, so the two agree only for a scale whose offsets run 0, 1, 2, ... unbroken.
  TSizeScale scale;
};

// A correlated sub-select keeps, for each (root PLU, branch) pair, only the row of the pair's
// lowest PLU with a stock row there, so each pair gives one line; the scale is taken from the
// first line alone, and each line's stock is then read in blocks of 20 offsets up to COUNTER.
Reference ReadAsDesigned(kdb::Database& db, const QString& style, const QString& branchCondition) {
  Reference ref;
  ref.style.Style = style;
  kdb::Query lines(&db);
  // branchCondition is appended as raw SQL after the style test, as StockSql appends it, so it
  // must begin with " and" or be empty.
  lines.SQL =
      "select bs.branch_id, p.root_plu, p.colour_name, p.sizesscale_id, p.supplier_name, p.brandlabel_name,"
      " p.style, p.style_ref, p.season_name, p.description, p.department_name, p.current_cost_price,"
      " p.retail_price from branchstock bs inner join products p on (bs.plu = p.plu)"
      " where p.style = " +
      kdb::sql::Quote(style) + branchCondition +
      " and p.plu = (select min(p2.plu) from branchstock b2 inner join products p2 on (b2.plu = p2.plu)"
      " where p2.root_plu = p.root_plu and b2.branch_id = bs.branch_id)"
      " order by coalesce(p.colour_name, ''), bs.branch_id, p.root_plu";
  lines.ExecSQL();
  // A style with no stock rows (in the branch) returns no lines, Counter 0 and no names, the same
  // as LoadStyles's empty Lines.
  if (lines.IsEmpty()) return ref;
  const QString scaleId = lines.FieldByName("sizesscale_id").AsString();
  kdb::Query q(&db);
  q.SQL = "select counter from sizesscale where id = " + scaleId;
  q.ExecSQL();
  // A scale id without a SIZESSCALE row gives Counter 0, which makes the block loop below read no
  // stock at all.
  ref.scale.Counter = q.IsEmpty() ? 0 : static_cast<int>(q.Fields(0).AsInteger());
  q.SQL = "select name, \"offset\" from sizes where sizesscale_id = " + scaleId +
          " and \"offset\" >= 0 order by \"offset\"";
  q.ExecSQL();
  for (q.First(); !q.Eof(); q.Next()) ref.scale.Names.push_back(q.Fields(0).AsString());

  for (lines.First(); !lines.Eof(); lines.Next()) {
    TStyleStockLine l;
    l.BranchId = lines.Fields(0).AsString();
    l.RootPLU = lines.Fields(1).AsString();
    l.Colour = lines.Fields(2).AsString();
    l.SizesScaleId = lines.Fields(3).AsString();
    l.Supplier = lines.Fields(4).AsString();
    l.Brand = lines.Fields(5).AsString();
    l.Style = lines.Fields(6).AsString();
    l.StyleRef = lines.Fields(7).AsString();
    l.Season = lines.Fields(8).AsString();
    l.Description = lines.Fields(9).AsString();
    l.Department = lines.Fields(10).AsString();
    // Prices pass through a double with two decimals; Dump then checks that this text matches what
    // MoneyText gives for the same value.
    l.Cost = QString::number(lines.Fields(11).AsCurrency().ToDouble(), 'f', 2);
    l.Retail = QString::number(lines.Fields(12).AsCurrency().ToDouble(), 'f', 2);
    // With COUNTER 25, first takes 0 then 20, reading offsets 0..19 and then 20..39; with COUNTER
    // 0 the loop body never runs.
    for (int first = 0; first < ref.scale.Counter; first += 20) {
      // The join is on the PLU and the filter is PRODUCTS.ROOT_PLU, the same way LoadStyles files
      // a stock row under its PLU's root PLU.
      q.SQL = "select p.plu, bs.stock_quantity, p.size_offset from branchstock bs"
              " inner join products p on (p.plu = bs.plu) where p.root_plu = " +
              kdb::sql::Quote(l.RootPLU) + " and bs.branch_id = " + l.BranchId +
              " and p.size_offset >= " + QString::number(first) + " and p.size_offset < " +
              QString::number(first + 20);
      q.ExecSQL();
      // Each row adds one (offset, quantity) pair, in the same order of fields as
      // TStyleStockLine::Stock.
      for (q.First(); !q.Eof(); q.Next())
        l.Stock.emplace_back(static_cast<int>(q.Fields(2).AsInteger()), q.Fields(1).AsInteger());
    }
    // Sorting puts the pairs in ascending offset, the order in which LoadStyles's settled lines
    // are compared.
    std::sort(l.Stock.begin(), l.Stock.end());
    ref.style.Lines.push_back(l);
  }
  return ref;
}

// Each line becomes one text with its fields joined by "|" and its stock as pairs, e.g. offsets 0
// and 2 holding 3 and -1 give "0:3 2:-1", so a mismatch prints the whole differing line.
QStringList Dump(const TStyleStock& s) {
  QStringList out;
  for (const TStyleStockLine& l : s.Lines) {
    QStringList stock;
    for (const auto& [offset, quantity] : l.Stock) stock << QString("%1:%2").arg(offset).arg(quantity);
    out << QStringList{l.BranchId, l.RootPLU,    l.Colour,     l.SizesScaleId, l.Supplier, l.Brand,
                       l.Style,    l.StyleRef,   l.Season,     l.Description,  l.Department, l.Cost,
                       l.Retail,   stock.join(" ")}
               .join("|");
  }
  return out;
}

// The texts the wait window paints, each once, in order.
class WaitTextSpy : public QObject {
 public:
  // A text is added only when it differs from the last one, so repaints of the same message count
  // once; a message shown, replaced and shown again appears twice.
  QStringList painted;
  // The filter sits on the application, so it sees the paint events of every widget; the
  // destructor removes it before the spy goes away.
  WaitTextSpy() { qApp->installEventFilter(this); }
  ~WaitTextSpy() override { qApp->removeEventFilter(this); }
  // Records the wait window's message whenever any widget inside a TFormLoading window paints;
  // returning false lets every event still reach its widget.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      if (auto* w = qobject_cast<QWidget*>(o))
        if (auto* wait = qobject_cast<TFormLoading*>(w->window()))
          if (painted.isEmpty() || painted.last() != wait->PanelMsg->text()) painted << wait->PanelMsg->text();
    return false;
  }
};

class StyleStockList : public reptest::StockReportDbTest {
 protected:
  // Filled by Start and reset in TearDown before the base fixture's own teardown runs.
  std::unique_ptr<TForm1> form;

  void TearDown() override {
    form.reset();
    StockReportDbTest::TearDown();
  }
  // Opens the module, builds and shows the report form with a styles picker, and processes pending
  // events; a form that terminated fails the test and prints the module's last error.
  TForm1& Start() {
    dm = Module("StyleStockList");
    form = std::make_unique<TForm1>();
    new TFormStylesList(form.get());
    form->resize(1400, 700);
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(form->Terminated()) << dm->LastError.toStdString();
    return *form;
  }
  // pick is the list the picker hands back when View opens it; option chooses the stock figures,
  // e.g. TStyleStockGridClass::kOnlyNegative.
  void Run(const QStringList& styles, int option = 0) {
    pick = styles;
    form->SetStockFigureOption(option);
    form->SpButView->click();
  }
  kui::KvStringGrid& Grid() const { return *form->SGridRep; }
  // Drops row 0, so index 0 of the result is the grid's second row.
  QStringList Col(int col) const {
    QStringList c = Grid().ColTexts(col);
    c.removeFirst();
    return c;
  }
  // Returns n cells of the row, starting at column from.
  QStringList Row(int row, int from, int n) const { return Grid().RowTexts(row).mid(from, n); }
};

// For no condition and for branches 4 and 6, every catalogue style read in one batch must dump
// like the reference, and its first line's scale must match too.
TEST_P(StyleStockList, BatchReadsGiveTheLinesOfTheOneLineAtATimeStatements) {
  TDMDB& m = Connected("StyleStockList");
  for (const QString& condition : {QString(), QString(" and branch_id = 4"), QString(" and branch_id = 6")}) {
    SCOPED_TRACE(condition.toStdString());
    TStyleStockQueryClass reads(m, condition);
    const std::vector<TStyleStock> fast = reads.LoadStyles(reptest::CatalogueStyles());
    ASSERT_EQ(fast.size(), size_t(reptest::CatalogueStyles().size()));
    int lines = 0;
    for (const TStyleStock& s : fast) {
      SCOPED_TRACE(s.Style.toStdString());
      const Reference ref = ReadAsDesigned(db(), s.Style, condition);
      EXPECT_EQ(Dump(s), Dump(ref.style));
      lines += static_cast<int>(s.Lines.size());
      if (s.Lines.empty()) continue;
      // The reader caches scales across styles, so later styles that share a scale are checked
      // against the cached copy.
      const TSizeScale& scale = reads.Scale(s.Lines.front().SizesScaleId);
      EXPECT_EQ(scale.Counter, ref.scale.Counter);
      EXPECT_EQ(scale.Names, ref.scale.Names);
    }
    // At least one line across the styles, so that equal empty dumps cannot pass for equal reads.
    EXPECT_GT(lines, 0);
  }
}

// A stock row counts by its PLU: a row whose PLU is none of the styles' (no
// PRODUCTS row) counts for nothing, whatever root PLU it names, and a size
// whose first stock row lies at another branch than the rows before it is
// still placed under its own line.
TEST_P(StyleStockList, AStockRowOfAPLUWithoutAProductIsNotCounted) {
  reptest::AddStock(db(), "1000000199", kHarrogate, 50);
  reptest::AddStock(db(), "1000000105", reptest::kYork, 7);
  TDMDB& m = Connected("StyleStockList");
  TStyleStockQueryClass reads(m, QString());
  const std::vector<TStyleStock> fast = reads.LoadStyles({"AWK"});
  ASSERT_EQ(fast.size(), 1u);
  EXPECT_EQ(Dump(fast[0]), Dump(ReadAsDesigned(db(), "AWK", QString()).style));
  // 50 is the quantity of the row whose PLU has no product, so ":50" in the dump would mean that
  // row was counted.
  EXPECT_FALSE(Dump(fast[0]).join("\n").contains(":50"));
}

// DRIFT's records name their root PLU wrongly or not at all in BRANCHSTOCK:
// the listing still counts each under its PLU's colour, in its line, the
// block's totals and the overall total, as the other stock reports do.
TEST_P(StyleStockList, EveryStockRecordCountsByItsPLUWhateverRootPLUItNames) {
  TForm1& f = Start();
  Run({"DRIFT"});
  ASSERT_TRUE(f.ReportShown());
  EXPECT_EQ(Col(0), (QStringList{"Root PLU", "60000001", "60000001", "", ""}));
  EXPECT_EQ(Col(9), (QStringList{"Branch", "MAIN", "YRK", "", ""}));
  // Column 12 is the first size column; MAIN holds 2, 3 and -1 in the first three sizes.
  EXPECT_EQ(Row(2, 12, 3), (QStringList{"2", "3", "-1"}));
  // Column 32 is the line total: 2 + 3 - 1 = 4.
  EXPECT_EQ(Grid().Cell(32, 2), "4");
  EXPECT_EQ(Row(3, 12, 3), (QStringList{"4", "", ""}));
  // The totals row adds the lines size by size: MAIN's 2 plus YRK's 4 gives 6 in the first size.
  EXPECT_EQ(Row(4, 10, 5), (QStringList{"Totals", "", "6", "3", "-1"}));
  // 6 + 3 - 1 = 8, which is also the overall total, since DRIFT is the only style picked.
  EXPECT_EQ(Grid().Cell(32, 4), "8");
  EXPECT_EQ(f.PanelOverallTotal->text(), "8");
  // The same figures as the product stock listing's statement gives.
  EXPECT_EQ(kvtest::Column(db(), "select sum(bs.stock_quantity) from branchstock bs inner join products p"
                                 " on (bs.plu = p.plu) where p.style = 'DRIFT'"),
            QStringList{"8"});
}

TEST_P(StyleStockList, ARunInSmallBatchesGivesWhatOneBatchGivesInThePickedOrder) {
  TDMDB& m = Connected("StyleStockList");
  // AWK is picked twice, and O'HARA carries a quote that the IN lists must escape.
  const QStringList picked = {"ONE", "AWK", "BIG", "AWK", "NOSTOCK", "O'HARA"};
  TStyleStockQueryClass whole(m, QString());
  const std::vector<TStyleStock> once = whole.LoadStyles(picked);
  ASSERT_EQ(once.size(), 6u);
  EXPECT_EQ(Dump(once[3]), Dump(once[1]));  // a style picked twice is listed twice
  EXPECT_EQ(once[1].Lines.size(), 4u);

  // A second reader, so that none of the first reader's cached texts or scales are shared.
  TStyleStockQueryClass reads(m, QString());
  reptest::ExpectBatchesGiveTheWhole(reads, picked, once, [](const TStyleStock& s) { return Dump(s); });
}

TEST_P(StyleStockList, ARunListsEveryColourAtEveryBranchWithItsTotals) {
  TForm1& f = Start();
  EXPECT_EQ(kui::PickItems(f.ComboBoxBranch).first(), "HARROGATE=4");
  EXPECT_EQ(f.GetBranchCode("5"), "YRK");
  EXPECT_EQ(f.RadioGrpOptItems->checkedButton()->text(), "Show all values.");
  WaitTextSpy waits;
  Run({"AWK", "ONE"});
  ASSERT_TRUE(f.ReportShown());
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(waits.painted.value(0), "Please wait...");
  EXPECT_EQ(waits.painted.value(1), "Processing style: AWK");
  EXPECT_TRUE(kvfwtest::NoWaitWindowLeft());

  // Each style is a block: a header row, its lines, then a totals row and a blank row.
  EXPECT_EQ(Col(0), (QStringList{"Root PLU", "10000002", "10000001", "10000001", "10000001", "", "",  //
                                 "Root PLU", "20000001", "20000001", "20000001", "", ""}));
  // The YRK line comes first because its colour is empty, and an empty colour name sorts before
  // any other.
  EXPECT_EQ(Col(9), (QStringList{"Branch", "YRK", "MAIN", "HGT", "LDS", "", "", "Branch", "MAIN", "HGT", "LDS", "", ""}));
  EXPECT_EQ(Row(1, 12, 7), (QStringList{"8", "10", "12", "14", "16", "18", ""}));
  EXPECT_EQ(Row(2, 1, 11), (QStringList{"", "TESSARIN", "AWK", "", "AUTUMN WINTER 2025", "", "REF-AWK", "DRESSES",
                                        "YRK", "0.00", "0.00"}));
  EXPECT_EQ(Row(3, 10, 2), (QStringList{"10.00", "24.00"}));  // the first size's own retail
  EXPECT_EQ(Row(5, 10, 2), (QStringList{"10.00", "25.00"}));  // LEEDS has no record of the first size
  // Sizes with no stock record stay blank rather than showing 0.
  EXPECT_EQ(Row(4, 12, 7), (QStringList{"3", "0", "-2", "", "5", "", ""}));
  EXPECT_EQ(Row(6, 10, 9), (QStringList{"Totals", "", "4", "6", "1", "4", "10", "6", ""}));
  // 31 = 4 + 6 + 1 + 4 + 10 + 6, the totals row's sizes added up.
  EXPECT_EQ(Grid().Cell(32, 6), "31");
  EXPECT_EQ(Row(11, 12, 2), (QStringList{"0", ""}));  // a NULL quantity reads 0
  EXPECT_EQ(Grid().Cell(32, 12), "2");
  // 33 is AWK's 31 plus ONE's 2.
  EXPECT_EQ(f.PanelOverallTotal->text(), "33");
  kvtest::SaveScreenshot(&f, "StyleStockList");

  // Only lines with a negative: one line of AWK, nothing of ONE.
  Run({"AWK", "ONE"}, TStyleStockGridClass::kOnlyNegative);
  EXPECT_EQ(Col(0), (QStringList{"Root PLU", "10000001", "", ""}));
  // With only negative lines shown, the block total still reads 31, the same as AWK's full run
  // above.
  EXPECT_EQ(Grid().Cell(32, 3), "31");
  EXPECT_EQ(f.PanelOverallTotal->text(), "31");

  // One branch, then "Clear": all branches again.
  ASSERT_TRUE(kui::SelectPickValue(f.ComboBoxBranch, QString::number(kHarrogate)));
  Run({"AWK", "ONE"});
  // With Harrogate chosen, each style keeps only its HGT line.
  EXPECT_EQ(Col(9), (QStringList{"Branch", "HGT", "", "", "Branch", "HGT", "", ""}));
  EXPECT_EQ(f.PanelOverallTotal->text(), "6");
  // Clear empties the branch choice, so the next run covers every branch again.
  f.SpButClearBranch->click();
  Run({"O'HARA"});
  EXPECT_EQ(Col(9), (QStringList{"Branch", "YRK", "", ""}));
  EXPECT_EQ(f.PanelOverallTotal->text(), "1");
}

TEST_P(StyleStockList, ThePickerKeepsItsListAndTicksAndACancelKeepsTheResult) {
  TForm1& f = Start();
  Run({"BIG"});
  ASSERT_TRUE(f.ReportShown());
  // Twenty-five sizes: two blocks.
  EXPECT_EQ(Col(0), (QStringList{"Root PLU", "30000001", "", "", "Root PLU", "30000001", "", ""}));
  EXPECT_EQ(Row(5, 12, 6), (QStringList{"B21", "B22", "B23", "B24", "B25", ""}));
  EXPECT_EQ(f.PanelOverallTotal->text(), QString::number(300 - 75));

  // The second time the picker still lists every style with BIG ticked.
  QStringList seen;
  // Runs when the picker opens: it records the ticked styles, checks that every catalogue style is
  // still listed, then cancels.
  onDialog = [&](QDialog& d) {
    auto* p = qobject_cast<TFormStylesList*>(&d);
    ASSERT_NE(p, nullptr);
    seen = p->ChListBoxStyles->CheckedItems();
    EXPECT_EQ(p->ChListBoxStyles->Count(), reptest::CatalogueStyles().size());
    p->BitBtnCancel->click();
  };
  const QStringList before = Col(0);
  f.SpButView->click();
  EXPECT_EQ(seen, QStringList{"BIG"});
  EXPECT_TRUE(f.ReportShown());
  // A cancelled pick leaves the previous report in the grid untouched.
  EXPECT_EQ(Col(0), before);
}

TEST_P(StyleStockList, AFailedRunTellsTheUserAndShowsNoReport) {
  TForm1& f = Start();
  Run({"AWK"});
  ASSERT_TRUE(f.ReportShown());
  // With the stock table gone, the stock statement fails, so the read throws kdb::DbError instead
  // of building a report.
  Exec("ALTER TABLE BRANCHSTOCK RENAME TO BRANCHSTOCK_GONE");
  Run({"AWK"});
  EXPECT_FALSE(f.ReportShown());
  EXPECT_TRUE(f.isEnabled());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(TForm1::kRunFailed)) << messages[0].toStdString();
  // RunQuery logs the failing statement before the throw.
  EXPECT_TRUE(LogText().contains("TDMDB::RunQuery"));
  // After a failed run there is no report, so printing refuses and no preview opens.
  f.SpButPrint->click();
  EXPECT_EQ(messages.value(1), "Please Run Report first!");
  EXPECT_EQ(previews, 0);
}

TEST_P(StyleStockList, ThePrintFitsThePageAndTheExportKeepsTheHiddenBrand) {
  TForm1& f = Start();
  // Before any run, print and export each refuse with their own message.
  f.SpButPrint->click();
  f.SpButExport->click();
  EXPECT_EQ(messages, (QStringList{"Please Run Report first!", "There is nothing to print, please run the report."}));
  messages.clear();
  Run({"AWK", "BIG", "ONE"});
  ASSERT_TRUE(f.ReportShown());
  f.SpButPrint->click();
  EXPECT_EQ(previews, 1);

  auto print = f.PreparedPrintForm();
  ASSERT_NE(print, nullptr);
  // Zoom 120 is the zoom the form's design pixels assume.
  EXPECT_EQ(print->QuickRep1.Page.Zoom, 120);
  const auto pages = print->QuickRep1.RenderPages();
  ASSERT_FALSE(pages.empty());
  int details = 0;
  for (const auto& page : pages) {
    // Every text whole and clear of the next: Root PLU and Style, Desc and
    // Style Ref, the footer's title and "Overall Total:".
    EXPECT_EQ(kvtest::UnreadableTexts(page), QStringList()) << "page " << page.number;
    for (const auto* band : page.BandsOf(kr::BandType::Detail)) {
      ++details;
      for (const kr::RenderedText* t : band->Texts()) {
        EXPECT_LE(t->rect.right(), page.printable.right() + 0.01) << t->name.toStdString();
        EXPECT_FALSE(t->clipped && t->name.startsWith("QRLabSize")) << t->name.toStdString();
      }
    }
  }
  // Expects one detail band per grid row, apart from row 0.
  EXPECT_EQ(details, Grid().RowCount() - 1);
  // The footer's title stands well apart from the overall total, which
  // comes before the page number.
  const kr::RenderedBand* footer = pages[0].BandsOf(kr::BandType::PageFooter).at(0);
  const kr::RenderedText* title = footer->FindText("QRSysData3");
  const kr::RenderedText* overall = footer->FindText("QRLabelOverallTotal");
  const kr::RenderedText* total = footer->FindText("QRLabelOverallTotals");
  const kr::RenderedText* page = footer->FindText("QRSysData1");
  ASSERT_TRUE(title && overall && total && page);
  // At least 10 units of space between the footer's title and "Overall Total:".
  EXPECT_GE(overall->TextRect().left() - title->TextRect().right(), 10.0);
  EXPECT_LT(overall->TextRect().right(), total->TextRect().left());
  EXPECT_LT(total->TextRect().right(), page->TextRect().left());
  const auto first = pages[0].BandsOf(kr::BandType::Detail);
  ASSERT_GE(first.size(), 3u);
  // StyleDetail colours a header row and sets its fonts bold, while lines stay white and plain.
  EXPECT_EQ(kvColourValue(first[0]->colour), TFormRep::kHeaderBandColour);  // a header row
  EXPECT_TRUE(first[0]->FindText("QRLabSize00")->font.bold());
  EXPECT_EQ(first[1]->FindText("QRLabBrand")->PrintedText(), "TESSARIN");
  EXPECT_FALSE(first[1]->FindText("QRLabSize00")->font.bold());
  EXPECT_EQ(kvColourValue(first[1]->colour), 0xFFFFFFu);

  const QString pdf = kvtest::FreshFolder("print") + "listing.pdf";
  ASSERT_TRUE(print->QuickRep1.ExportToPdf(pdf));
  const QString text = kvtest::PdfText(pdf);
  EXPECT_TRUE(text.contains("Styles Listing Stock Report"));
  EXPECT_TRUE(text.contains("Overall Total:"));
  EXPECT_TRUE(text.contains(f.PanelOverallTotal->text()));
  EXPECT_TRUE(text.contains("B25"));
  EXPECT_TRUE(text.contains("REF-AWK"));
  reptest::SavePrintedPage(print->QuickRep1, "StyleStockList-print");

  fileChoice = kvtest::FreshFolder("export") + "listing";
  f.SpButExport->click();
  const QList<QByteArray> rows = kvtest::ReadAll(fileChoice + ".csv").split('\n');
  ASSERT_GT(rows.size(), 3);
  // The first row is a byte-order mark, then 32 commas, which make 33 empty cells for columns
  // 0..32; splitting on "\n" leaves the "\r" of the line ending in place.
  EXPECT_EQ(rows[0], "\xEF\xBB\xBF" + QByteArray(32, ',') + "\r");
  EXPECT_TRUE(rows[1].startsWith("Root PLU,Supplier,Brand,Style,Colour,"));
  // The export keeps the brand column (TESSARIN) next to the YRK line's root PLU.
  EXPECT_TRUE(rows[2].startsWith("10000002,,TESSARIN,AWK,,")) << rows[2].toStdString();
  EXPECT_EQ(messages, QStringList{"Export complete."});
}

// Runs each test above on each of the database engines.
KV_DB_ENGINES(StyleStockList);

}  // namespace
