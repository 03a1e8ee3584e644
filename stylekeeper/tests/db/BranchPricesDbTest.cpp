// The branch prices page through the window on both engines: what it shows,
// prices typed and stored, Smart Copy, Apply beside another user, and prices
// that cannot be read.
#include "StockDbFixture.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "BranchPricesPageF.h"
#include "ColourSizeViewClass.h"
#include "KvStringGrid.h"
#include "PLUPricesPageF.h"
#include "PickList.h"

namespace {

using kvtest::Engine;

// Each test starts the window on the style JEAN01, whose colour rows kDenim and kBlack each have
// three sizes, and is run once per database engine.
class BranchPricesDbTest : public sktest::StockDbFixture {
 protected:
  // Rows of the branch whose price equals the number.
  int PricedAt(const QString& branch, const QString& price) {
    // The price goes into the condition as it stands, so "12.5" also matches a stored 12.50; this
    // counts the branch's rows at that price.
    return Rows("BRANCH_ID=" + BranchId(branch) + " AND BSRETAIL_PRICE = " + price);
  }
};

// One price is stored for DENIM's second size and a negative one for the other colour's first
// size; every other cell has no row.
TEST_P(BranchPricesDbTest, ThePageShowsTheBranchsPricesAndZeroWhereItHasNone) {
  PutRow("0000004201", "MAIN STORE", "BSRETAIL_PRICE", "19.99");
  PutRow("0000004300", "MAIN STORE", "BSRETAIL_PRICE", "-1");
  TForm1& f = StartOnStyle();
  TBranchPricesPage& page = *f.BranchPricesPage;
  f.PricesPage->SpButBSPrices->click();
  EXPECT_EQ(f.PageCtrlSF->currentWidget(), f.TabSheetBSPrice);
  EXPECT_EQ(kui::SelectedPickName(page.ComboBoxBSPBranch), "MAIN STORE");
  EXPECT_EQ(page.PanelBSPriceStyle->text(), "JEAN01");
  EXPECT_EQ(page.PanelBSPriceMode->text(), "EDIT");
  kui::KvStringGrid* g = page.SGridBSPrice;
  // mid(3) skips the three fixed columns, leaving three sizes and the TOTALS column, so a size
  // with no row reads as 0.
  EXPECT_EQ(g->RowTexts(kDenim).mid(3), (QStringList{"0", "19.99", "0", "19.99"}));
  const TColourSizeViewClass& view = page.View();
  EXPECT_EQ(view.ShownText(3, kDenim), "0.00");
  // The grand total counts the negative price: 19.99 + (-1) = 18.99, though that cell stays white.
  EXPECT_EQ(view.ShownText(6, 3), "18.99");
  EXPECT_EQ(TForm1::PriceCellColour("-1"), 0xFFFFFFu);  // negative prices stay white
  EXPECT_EQ(TForm1::PriceCellColour("19.99"), 0xC0DCC0u);
  EXPECT_TRUE(TakeShown().isEmpty());
  kvtest::SaveScreenshot(&f, "StyleKeeperBranchPrices");
}

TEST_P(BranchPricesDbTest, PricesAreStoredAsTypedOrWithTwoDecimalsAfterEnter) {
  TForm1& f = StartOnStyle();
  TBranchPricesPage& page = *f.BranchPricesPage;
  f.SpButBSPricesClick();
  kui::KvStringGrid* g = page.SGridBSPrice;
  // Moving away and back enters the cell afresh, and entering shows its figure as a price.
  ASSERT_TRUE(g->SetCurrent(5, kBlack));
  ASSERT_TRUE(g->SetCurrent(3, kBlack));
  EXPECT_EQ(g->Cell(3, kBlack), "0.00");  // entered
  QTest::keyClicks(g, "12.5");
  // Leaving by a click keeps the text as typed; only Enter rewrites it with two decimals.
  ASSERT_TRUE(g->SetCurrent(4, kBlack));  // left by a click: kept as typed
  EXPECT_EQ(g->Cell(3, kBlack), "12.5");
  QTest::keyClicks(g, "7.5");
  QTest::keyClick(g, Qt::Key_Return);  // left with Enter
  EXPECT_EQ(g->Cell(4, kBlack), "7.50");
  // The row total is 12.5 + 7.5 + 0 = 20.
  EXPECT_EQ(g->Cell(6, kBlack), "20");
  // A price beyond what money holds is refused in the cell.
  ASSERT_TRUE(g->SetCurrent(5, kDenim));
  // Seventeen digits are typed but the cell stops at fifteen, the most that a money column holds.
  QTest::keyClicks(g, "12345678901234567");
  EXPECT_EQ(g->Cell(5, kDenim), "123456789012345");
  QTest::keyClick(g, Qt::Key_Return);

  g->SetCell(5, kDenim, "9");
  page.SpeedButtonSaveBranchPrices->click();
  EXPECT_EQ(TakeShown(), QStringList{"Branch level prices saved successfuly."});
  // Every cell of the grid is written, so two colours of three sizes give six rows, zeros
  // included.
  EXPECT_EQ(Rows("BRANCH_ID=" + BranchId("MAIN STORE")), 6);  // colours x sizes, zeros too
  EXPECT_EQ(PricedAt("MAIN STORE", "12.5"), 1);
  EXPECT_EQ(PricedAt("MAIN STORE", "7.5"), 1);
  EXPECT_EQ(PricedAt("MAIN STORE", "9"), 1);
  // Six rows less the three priced at 12.5, 7.5 and 9 leaves three at zero.
  EXPECT_EQ(PricedAt("MAIN STORE", "0"), 3);
  EXPECT_EQ(Rows("PLU='0000004300' AND ROOT_PLU='00000043' AND BRANCH_NAME='MAIN STORE'"), 1);
}

TEST_P(BranchPricesDbTest, SmartCopyGivesEveryColourTheCurrentColoursPrices) {
  TForm1& f = StartOnStyle();
  TBranchPricesPage& page = *f.BranchPricesPage;
  f.SpButBSPricesClick();
  kui::KvStringGrid* g = page.SGridBSPrice;
  // The three fixed columns stay as they are; only the size texts, 10, 11.5 and 12, matter for the
  // copy.
  g->SetRowTexts(kDenim, {"00000042", "", "DENIM", "10", "11.5", "12"});
  ASSERT_TRUE(g->SetCurrent(4, kDenim));
  page.SpBLPSmartCopy->click();
  // The copied figures come out as prices, so 11.5 arrives as 11.50.
  EXPECT_EQ(g->RowTexts(kBlack).mid(3, 3), (QStringList{"10", "11.50", "12"}));
  // Both rows now hold 10, 11.5 and 12, so each size total doubles and the grand total is 2 × 33.5
  // = 67.
  EXPECT_EQ(g->RowTexts(3).mid(3), (QStringList{"20", "23", "24", "67"}));  // the totals again
}

TEST_P(BranchPricesDbTest, APriceOnlyEnteredIsNotRewrittenAndATypedOneIs) {
  PutRow("0000004200", "MAIN STORE", "BSRETAIL_PRICE", "12.345");
  TForm1& f = StartOnStyle();
  TBranchPricesPage& page = *f.BranchPricesPage;
  f.SpButBSPricesClick();
  kui::KvStringGrid* g = page.SGridBSPrice;
  ASSERT_TRUE(g->SetCurrent(3, kDenim));
  // 12.345 is shown rounded once the cell is entered, but the shown text is not what gets stored.
  EXPECT_EQ(g->Cell(3, kDenim), "12.35");  // shown as a price once entered
  QTest::keyClick(g, Qt::Key_Return);        // and left
  page.SpeedButtonSaveBranchPrices->click();
  EXPECT_EQ(TakeShown(), QStringList{"Branch level prices saved successfuly."});
  // A cell that was only entered and left keeps its stored value, so 12.345 is not cut to 12.35.
  EXPECT_EQ(PricedAt("MAIN STORE", "12.345"), 1);

  g->SetCell(3, kDenim, "12.3");
  page.SpeedButtonSaveBranchPrices->click();
  EXPECT_EQ(TakeShown(), QStringList{"Branch level prices saved successfuly."});
  EXPECT_EQ(PricedAt("MAIN STORE", "12.3"), 1);
}

TEST_P(BranchPricesDbTest, APriceAnotherUserChangedMeanwhileIsNotOverwritten) {
  PutRow("0000004200", "MAIN STORE", "BSRETAIL_PRICE", "30");
  TForm1& f = StartOnStyle();
  TBranchPricesPage& page = *f.BranchPricesPage;
  f.SpButBSPricesClick();
  page.SGridBSPrice->SetCell(3, kDenim, "35");
  // Another user changes the stored price between loading and saving, so the value loaded no
  // longer matches the table.
  Exec("UPDATE BRANCHSTOCK SET BSRETAIL_PRICE = 32.5");
  page.SpeedButtonSaveBranchPrices->click();
  EXPECT_EQ(TakeShown(), QStringList{"The branch level prices were not saved.\n\nThe branch price of DENIM 30 was "
                                     "changed by another user since it was loaded. Please reload and make your "
                                     "change again.\n\nNothing was written."});
  EXPECT_EQ(PricedAt("MAIN STORE", "32.5"), 1);
  // The save is refused as a whole, so no row is added for the other cells.
  EXPECT_EQ(Rows(), 1);
  // Chosen again, the branch shows what is stored and takes the change.
  f.ComboBoxBSPBranchSelect();
  EXPECT_EQ(page.SGridBSPrice->Cell(3, kDenim), "32.5");
  page.SGridBSPrice->SetCell(3, kDenim, "35");
  page.SpeedButtonSaveBranchPrices->click();
  EXPECT_EQ(TakeShown(), QStringList{"Branch level prices saved successfuly."});
  EXPECT_EQ(PricedAt("MAIN STORE", "35"), 1);
}

TEST_P(BranchPricesDbTest, PricesThatCannotBeReadShowNoZerosAndApplyIsRefused) {
  PutRow("0000004201", "MAIN STORE", "BSRETAIL_PRICE", "19.99");
  TForm1& f = StartOnStyle();
  TBranchPricesPage& page = *f.BranchPricesPage;
  f.SpButBSPricesClick();
  kui::KvStringGrid* g = page.SGridBSPrice;
  ASSERT_EQ(g->Cell(4, kDenim), "19.99");
  // The table is away only while the branch is being chosen, so only that reading fails and the
  // later save finds it again.
  Exec("ALTER TABLE BRANCHSTOCK RENAME TO BRANCHSTOCK_AWAY");
  ChooseBranch(page.ComboBoxBSPBranch, "MAIN STORE");
  Exec("ALTER TABLE BRANCHSTOCK_AWAY RENAME TO BRANCHSTOCK");
  EXPECT_EQ(TakeShown(), QStringList{"The figures of branch MAIN STORE could not be read."});
  EXPECT_FALSE(g->HasOption(kui::KvStringGrid::goEditing));
  // Neither zeros nor the prices read before, also in a cell taken in the
  // read-only grid.
  ASSERT_TRUE(g->SetCurrent(3, kDenim));
  // Row 3 is TOTALS; it is blanked as well, in the grid and in the view.
  for (int row : {kBlack, kDenim, 3}) {
    EXPECT_EQ(g->RowTexts(row).mid(3), (QStringList{"", "", "", ""})) << row;
    EXPECT_EQ(page.View().ShownText(3, row), "") << row;
  }
  page.SpeedButtonSaveBranchPrices->click();
  EXPECT_EQ(TakeShown(), QStringList{"Please choose a branch first: its prices are not loaded."});
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(PricedAt("MAIN STORE", "19.99"), 1);
  // The failed reading leaves the window enabled.
  EXPECT_TRUE(f.isEnabled());
}

KV_DB_ENGINES(BranchPricesDbTest);

}  // namespace
