// The comma-separated export of a grid: the exact bytes of the file, the
// file name, and the export command with its messages.
#include "ReportsTestUtil.h"

#include "KVExportClass.h"

#include <QFileInfo>

namespace {

using reptest::ReadAll;

// Each test fills `grid` and exports it into this fixture's folder. Exported writes the file and
// reads it back, so every expectation compares the whole file byte for byte.
class GridExport : public ::testing::Test {
 protected:
  kui::KvStringGrid grid;
  // File names are appended to this text as they are, as in dir + "out.csv", so every test's files
  // land in this one folder.
  QString dir = reptest::FreshFolder("csv");

  // The exporter only borrows the fixture's grid through its Grid pointer. The file written at dir
  // + name is read back whole, so the mark, the separators and the line ends all take part in the
  // comparison.
  QByteArray Exported(const QString& name = "out.csv") {
    KVExportSGridClass exporter;
    exporter.Grid = &grid;
    exporter.Export(dir + name);
    return ReadAll(dir + name);
  }
};

// Every file starts with the byte-order mark of UTF-8.
QByteArray Marked(const QByteArray& lines) { return QByteArray(KVExportSGridClass::kByteOrderMark) + lines; }

// An empty cell leaves two commas side by side. Every line ends in CR LF, the last one included.
TEST_F(GridExport, ThreeColumnsTwoRowsGiveTwoLinesEachEndedByCrLf) {
  reptest::FillGrid(grid, {{"a", "b", "c"}, {"d", "", "f"}});
  EXPECT_EQ(Exported(), Marked("a,b,c\r\nd,,f\r\n"));
}

// What the screen hides still goes into the file: column 1 and row 2 keep their texts. The empty
// last row comes out as ",,,", three commas for four cells, so each line has as many cells as the
// grid has columns.
TEST_F(GridExport, EveryRowFromRowZeroAndEveryColumnHiddenOnesIncluded) {
  // Header row, block header, data, totals and a blank row, as a stock report leaves them.
  reptest::FillGrid(grid, {{"Root PLU", "Brand", "Style", "Total"},
                           {"Root PLU", "Brand", "Style", "Total"},
                           {"00000012", "ACME", "DRESS 1", "7"},
                           {"", "", "Totals", "7"},
                           {}});
  grid.SetColWidth(1, -1);   // hidden on screen
  grid.SetRowHeight(2, -1);  // a hidden row is still a row of the grid
  EXPECT_EQ(Exported(), Marked("Root PLU,Brand,Style,Total\r\n"
                                   "Root PLU,Brand,Style,Total\r\n"
                                   "00000012,ACME,DRESS 1,7\r\n"
                                   ",,Totals,7\r\n"
                                   ",,,\r\n"));
}

// Only a comma, a double quote, CR or LF gets a cell quoted. A quote inside is doubled, so 5" HEEL
// becomes "5"" HEEL". Line breaks stay as they are inside the quotes, and leading or trailing
// spaces stay unquoted.
TEST_F(GridExport, OnlyCellsThatWouldBreakTheLineAreQuoted) {
  reptest::FillGrid(grid, {{"SMITH, J", "5\" HEEL", "two\r\nlines", "a\nb", "plain text", " spaced "}});
  EXPECT_EQ(Exported(), Marked("\"SMITH, J\",\"5\"\" HEEL\",\"two\r\nlines\",\"a\nb\",plain text, spaced \r\n"));
}

TEST_F(GridExport, Utf8OpenedByItsByteOrderMarkSoASpreadsheetReadsPoundsAndAccents) {
  reptest::FillGrid(grid, {{"Café", "£12.00", "SMITH, J"}});
  // The expected bytes are the mark followed by the UTF-8 forms of the accented letter and the
  // pound sign, with the comma cell quoted as usual.
  EXPECT_EQ(Exported(), QByteArray("\xEF\xBB\xBF" "Caf\xC3\xA9,\xC2\xA3" "12.00,\"SMITH, J\"\r\n"));
  // An empty grid is a file of the mark alone.
  kui::KvStringGrid none;
  // With no rows at all, not even a header, the export writes the mark and nothing else.
  none.SetRowCount(0);
  KVExportSGridClass exporter;
  exporter.Grid = &none;
  exporter.Export(dir + "empty.csv");
  EXPECT_EQ(ReadAll(dir + "empty.csv"), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(GridExport, AnExistingFileIsReplacedWhole) {
  // The old file is 500 bytes and the new one 8 (the 3-byte mark plus "a,b\r\n"). A write that
  // kept the old tail would leave 492 'x' bytes behind and fail the comparison.
  reptest::WriteFile(dir + "out.csv", QByteArray(500, 'x'));
  reptest::FillGrid(grid, {{"a", "b"}});
  EXPECT_EQ(Exported(), Marked("a,b\r\n"));
}

// Grid is never assigned here, and Export returns without creating any file.
TEST_F(GridExport, WithoutAGridNothingIsWritten) {
  KVExportSGridClass exporter;
  exporter.Export(dir + "none.csv");
  EXPECT_FALSE(QFileInfo::exists(dir + "none.csv"));
}

// The parent folders do not exist, so Export must throw std::runtime_error with a non-empty
// reason. FAIL() is reached only if it returns normally. FileOpen() being false afterwards shows
// that no file stays open after the failure.
TEST_F(GridExport, AFileThatCannotBeCreatedThrowsWithTheReason) {
  reptest::FillGrid(grid, {{"a"}});
  KVExportSGridClass exporter;
  exporter.Grid = &grid;
  try {
    exporter.Export(dir + "no/such/folder/out.csv");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
  }
  EXPECT_FALSE(exporter.FileOpen());
}

// Only the last path component is looked at. A dot in a folder name ("u.v") does not count, while
// any dot in the file name, even a trailing one, leaves the name unchanged.
TEST(ExportFileName, CsvIsAddedOnlyToANameWithoutExtension) {
  EXPECT_EQ(KVExportDialogClass::WithCsvExtension("/home/u/stock"), "/home/u/stock.csv");
  EXPECT_EQ(KVExportDialogClass::WithCsvExtension("/home/u/stock.txt"), "/home/u/stock.txt");
  EXPECT_EQ(KVExportDialogClass::WithCsvExtension("/home/u/stock."), "/home/u/stock.");
  EXPECT_EQ(KVExportDialogClass::WithCsvExtension("/home/u.v/stock"), "/home/u.v/stock.csv");
}

// Runs KVExportGridCommand through the module test's seams. fileChoice is what the save dialog
// returns, fileDialogs counts those dialogs, fileFilter is the filter offered, and messages
// records what the user is told.
class ExportCommand : public kvfwtest::ModuleTest<> {
 protected:
  kui::KvStringGrid grid;
  QString dir = reptest::FreshFolder("cmd");

  void SetUp() override {
    ModuleTest::SetUp();
    SingleUserEdition();
    dm = Module("ItemStockReport");
    // ASSERT in SetUp stops the test before the grid is filled when the module cannot be
    // initialised.
    ASSERT_TRUE(dm->Init());
    reptest::FillGrid(grid, {{"PLU", "Qty"}, {"0000001200", "3"}});
  }
};

// The chosen name "stock" has no extension, so the file is written as stock.csv. No file called
// plain "stock" appears, and exactly one confirming message is shown.
TEST_F(ExportCommand, WritesTheChosenFileWithCsvAddedAndSaysSo) {
  fileChoice = dir + "stock";
  EXPECT_TRUE(KVExportGridCommand(&grid, "TMainForm::SpButExportClick"));
  EXPECT_EQ(fileDialogs, 1);
  EXPECT_TRUE(fileFilter.startsWith("CSV files (*.csv)"));
  EXPECT_EQ(ReadAll(dir + "stock.csv"), Marked("PLU,Qty\r\n0000001200,3\r\n"));
  EXPECT_FALSE(QFileInfo::exists(dir + "stock"));
  EXPECT_EQ(messages, QStringList{"Export complete."});
}

TEST_F(ExportCommand, CancelledDialogWritesNothingAndSaysNothing) {
  // An empty choice stands for a cancelled save dialog. The command returns false, says nothing
  // and leaves the folder empty.
  fileChoice.clear();
  EXPECT_FALSE(KVExportGridCommand(&grid, "TMainForm::SpButExportClick"));
  EXPECT_EQ(fileDialogs, 1);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(QDir(dir).isEmpty());
}

TEST_F(ExportCommand, AFileThatCannotBeWrittenIsReportedAndLogged) {
  // The folder "missing" does not exist, so the write fails.
  fileChoice = dir + "missing/stock.csv";
  EXPECT_FALSE(KVExportGridCommand(&grid, "TMainForm::SpButExportClick"));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("The file " + fileChoice + " could not be written.\n")) << messages[0].toStdString();
  // The message must be longer than its fixed prefix, so a non-empty reason follows the line
  // break.
  EXPECT_GT(messages[0].size(), QString("The file " + fileChoice + " could not be written.\n").size());  // the reason
  // The caller's name, passed as the command's second argument, is what the log must contain.
  EXPECT_TRUE(LogText().contains("TMainForm::SpButExportClick"));
}

}  // namespace
