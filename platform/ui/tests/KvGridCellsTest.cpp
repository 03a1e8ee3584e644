#include <gtest/gtest.h>

#include <QStringList>

#include "KvGridCells.h"

using kui::KvGridCells;

// Texts that look like numbers but are not written the way a number is
// written must come back as they went in, and numbers as they were written.
TEST(KvGridCells, EveryTextComesBackExactlyAsItWasSet) {
  const QStringList texts = {
      "0", "7", "-3", "12", "-999", "9999", "536870911", "-536870912",  // whole numbers
      "536870912", "-536870913", "2147483648", "-0", "00", "007", "+5", " 5", "5 ", "-", "--1", "1-",
      "0000012301", "1234567890", "12345678901234567", "123456789012345678",  // digits, and one too many
      "12.50", "-0.00", "0.00", "-0.05", "0.5", "012.50", "5368709.11", "5368709.12", "-12.345", "1.2.3",
      "1,234.00", "1e3", "R0000001", "Totals", "O'HARA", QString::fromUtf8("\xc2\xa3" "9.99"),
      QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92"),  // full-width digits are no digits here
      QString::fromUtf8("\xd9\xa1\xd9\xa2"),          // nor are Arabic-Indic ones
      QString::fromUtf16(u"a\0b", 3), QString(300, u'x')};
  KvGridCells cells;
  for (int i = 0; i < texts.size(); ++i) EXPECT_TRUE(cells.SetText(i % 5, i / 5, texts[i]));
  for (int i = 0; i < texts.size(); ++i) EXPECT_EQ(cells.Text(i % 5, i / 5), texts[i]) << i;
  // A row set whole, read back the same; out of range reads empty.
  cells.SetRow(20, std::vector<QString>(texts.begin(), texts.end()));
  for (int i = 0; i < texts.size(); ++i) EXPECT_EQ(cells.Text(i, 20), texts[i]) << i;
  EXPECT_EQ(cells.Text(-1, 0), QString());
  EXPECT_EQ(cells.Text(0, 99), QString());
  EXPECT_EQ(cells.Text(999, 0), QString());
}

TEST(KvGridCells, ATextShownByManyCellsIsKeptOnce) {
  KvGridCells cells;
  for (int r = 0; r < 1000; ++r) {
    cells.SetRow(r, {"10000001", "NORTHERN MILLS", r % 2 ? "NAVY" : "RED", QString::number(r), "12.50"});
    cells.SetText(6, r, "DRESSES");
  }
  EXPECT_EQ(cells.TableSize(), 4);  // the supplier, two colours, the department
  EXPECT_EQ(cells.Text(2, 999), "NAVY");
  EXPECT_EQ(cells.Text(3, 999), "999");
  EXPECT_FALSE(cells.SetText(1, 5, "NORTHERN MILLS"));  // the same text again changes nothing
  EXPECT_FALSE(cells.SetText(0, 5, "10000001"));
  EXPECT_FALSE(cells.SetText(3, 5, "5"));
  EXPECT_TRUE(cells.SetText(3, 5, "05"));
}

// A grid refilled again and again (a window that loads one record after
// another) does not keep every text it ever showed.
TEST(KvGridCells, TextsNoCellShowsAnyMoreAreLetGo) {
  KvGridCells cells;
  for (int i = 0; i < 20000; ++i) {
    cells.SetText(0, 0, "STYLE " + QString::number(i));
    cells.SetText(1, 0, "0" + QString::number(i));  // digits, kept per cell
  }
  EXPECT_EQ(cells.Text(0, 0), "STYLE 19999");
  EXPECT_EQ(cells.Text(1, 0), "019999");
  EXPECT_LE(cells.TableSize(), 1100);
  for (int r = 0; r < 3000; ++r) cells.SetText(0, r, "ROW " + QString::number(r));
  cells.CutRows(10);
  cells.SetText(1, 0, "X");
  for (int i = 0; i < 2000; ++i) cells.SetText(2, 0, "Y" + QString::number(i));
  EXPECT_LE(cells.TableSize(), 1100);
  EXPECT_EQ(cells.Text(0, 9), "ROW 9");
  EXPECT_EQ(cells.Text(2, 0), "Y1999");
  cells.Clear();
  EXPECT_EQ(cells.TableSize(), 0);
  EXPECT_EQ(cells.StoredRows(), 0);
}

TEST(KvGridCells, RowsAndColumnsInsertedClearedAndCutKeepTheOtherCells) {
  KvGridCells cells;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) cells.SetText(c, r, QString("%1%2").arg(QChar('a' + c)).arg(r), 3);
  cells.InsertRow(1);
  EXPECT_EQ(cells.Text(0, 1), QString());
  EXPECT_EQ(cells.Text(0, 2), "a1");
  cells.EraseRow(0);
  EXPECT_EQ(cells.Text(2, 1), "c1");
  cells.ClearCol(1);
  EXPECT_EQ(cells.Text(1, 1), QString());
  EXPECT_EQ(cells.Text(0, 1), "a1");
  cells.CutCols(1);
  EXPECT_EQ(cells.Text(2, 1), QString());
  EXPECT_EQ(cells.Text(0, 3), "a3");
  cells.ClearRow(3);
  EXPECT_TRUE(cells.IsEmpty(0, 3));
  cells.CutRows(2);
  EXPECT_EQ(cells.StoredRows(), 2);
  EXPECT_EQ(cells.Text(0, 2), QString());
  EXPECT_EQ(cells.Text(0, 1), "a1");
}
