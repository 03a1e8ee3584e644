// The suppliers editor on both engines: a supplier with its three address
// rows shown, added and edited in one transaction, its name carried into
// PRODUCTS, the mark-up and lead-time boxes, the printed list, and two
// programs saving at once.
#include "CodeListTestFixture.h"
#include "KvPrintCheck.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <vector>

#include "DataModF.h"
#include "KvEdit.h"
#include "KvStringGrid.h"
#include "SchemaClass.h"
#include "SuppliersForm.h"

namespace {

using kdb::sql::Quote;

using TRacingForm = edtest::Racing<TForm1>;

// Looks up the id by exact name, so a name stored with a trailing blank must be passed with that
// blank. QStringList::value(0) gives an empty string when no supplier has this name.
QString IdOf(kdb::Database& db, const QString& supplier) {
  return kvtest::Column(db, "SELECT ID FROM PARAMETERS WHERE TYPE = 'SUPPLIER' AND NAME = " + Quote(supplier)).value(0);
}

// Two products of Ashworth Knitwear and one of Solent Denim, with the
// suppliers' ids and name copies.
void AddProducts(kdb::Database& db) {
  // ROOT_PLU is the first eight characters of the PLU, so "0000010001" gets the root "00000100".
  // The supplier's id is read from PARAMETERS, so the suppliers must already be stored when this
  // runs.
  const auto add = [&](const QString& plu, const QString& supplier) {
    db.Execute("INSERT INTO PRODUCTS (ROOT_PLU, PLU, SUPPLIER_ID, SUPPLIER_NAME) VALUES (" + Quote(plu.left(8)) +
               ", " + Quote(plu) + ", " + IdOf(db, supplier) + ", " + Quote(supplier) + ")");
  };
  // Ordered by PLU, these rows give the list ASHWORTH KNITWEAR, ASHWORTH KNITWEAR, SOLENT DENIM
  // that ProductSuppliers returns.
  add("0000010000", "ASHWORTH KNITWEAR");
  add("0000010001", "ASHWORTH KNITWEAR");
  add("0000020000", "SOLENT DENIM");
}

// The form type is the racing wrapper, so a test can set its afterChecks hook. TEST_P and the
// engine macro at the end run each test once per database engine.
class Suppliers : public edtest::CodeListDbTest<TRacingForm> {
 protected:
  void SetUp() override {
    CodeListDbTest::SetUp();
    // AddProducts is handed to Prepare as a change to the database, so every test starts with the
    // three products it writes.
    Prepare("suppliers", AddProducts);
  }

  // The id is read again on each call, so it follows a rename or a delete made by another
  // connection.
  QString SupplierId(const QString& name) { return IdOf(db(), name); }
  // A column of the supplier's address row of a TYPE.
  QString Address(const QString& supplier, const QString& type, const QString& column) {
    // The row is picked by its parent supplier and its TYPE (SUPPLIER, SUPPLIER AGENT or SUPPLIER
    // RETURN). The column name goes into the SQL unquoted, so it must be a real column of
    // ADDRESSES.
    return Value("SELECT " + column + " FROM ADDRESSES WHERE PARENT_ID = " + SupplierId(supplier) +
                 " AND TYPE = " + Quote(type));
  }
  QStringList AddressIds(const QString& supplier) {
    // Comparing this list before and after a save shows whether rows were updated in place or
    // replaced by rows with new ids.
    return Column("SELECT ID FROM ADDRESSES WHERE PARENT_ID = " + SupplierId(supplier) + " ORDER BY ID");
  }
  // Ordering by PLU fixes the list order: the two Ashworth products first, then Solent's.
  QStringList ProductSuppliers() { return Column("SELECT SUPPLIER_NAME FROM PRODUCTS ORDER BY PLU"); }
  // The name must match the list entry exactly, trailing blanks included.
  void Select(TForm1& f, const QString& supplier) { f.SelectEntry(f.FindListIndex(supplier)); }
  static void Type(QWidget* box, const QString& text) {
    // Only a line edit is cleared first, so typed text replaces its contents. The terms memo is
    // not cleared, so keys are added to what it holds.
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->clear();
    // Key clicks pass through the box's own key handling, so filters and length limits apply.
    // setText would bypass them.
    QTest::keyClicks(box, text);
  }
};

// The list is in name order and the first supplier is loaded on start.
TEST_P(Suppliers, StartShowsTheFirstSupplierWithItsThreeRowsOnFourPages) {
  TForm1& f = Start();
  EXPECT_EQ(ListNames(f.ListBoxParam),
            (QStringList{"ASHWORTH KNITWEAR", "PENNINE CLOTHING CO", "SOLENT DENIM", "WILLOW AND WREN"}));
  EXPECT_EQ(f.PanelTop->text(), "Suppliers");
  EXPECT_EQ(f.PanelAction->text(), "View");
  EXPECT_EQ(f.PanelID->text(), SupplierId("ASHWORTH KNITWEAR"));
  EXPECT_EQ(f.EditHouseNoName->text(), "UNIT 4");
  EXPECT_EQ(f.EditPostcode->text(), "LE1 6FB");
  EXPECT_EQ(f.EditMarkup->text(), "2.40");
  EXPECT_EQ(f.EditLeadTime->text(), "42");
  EXPECT_EQ(f.MemoTerms->toPlainText(), "30 DAYS NET");
  EXPECT_EQ(f.EditAgentFirstName->text(), "SARAH");
  EXPECT_EQ(f.EditRetHouseNo->text(), "UNIT 9");
  EXPECT_FALSE(f.CheckBoxAllowPayments->isChecked());
  // Longer than its box takes by typing, shown whole all the same.
  EXPECT_EQ(f.EditRetEmail->text(), "RETURNS@ASHWORTH-KNITWEAR.CO.UK");
  // In View the boxes are read-only and the check box is disabled.
  EXPECT_TRUE(f.EditStreet->isReadOnly() && f.MemoTerms->isReadOnly());
  EXPECT_FALSE(f.CheckBoxAllowPayments->isEnabled());
  EXPECT_EQ(f.ShownPage(), f.TabSheetAddressDetails);
  kvtest::SaveScreenshot(&f, "Suppliers");

  // The panels under the pages pick a page in View too.
  f.PanelSupTerms->click();
  EXPECT_EQ(f.ShownPage(), f.TabSheetTerms);
  kvtest::SaveScreenshot(&f, "SuppliersTerms");
  f.PanelSupAgent->click();
  EXPECT_EQ(f.ShownPage(), f.TabSheetAgentDetails);
  f.PanelSupRetAddress->click();
  EXPECT_EQ(f.ShownPage(), f.TabSheetRetAddress);
  // Fields on every page are loaded on selection, whichever page is shown.
  Select(f, "PENNINE CLOTHING CO");
  EXPECT_TRUE(f.CheckBoxAllowPayments->isChecked());
  EXPECT_EQ(f.EditAgentFax->text(), "0161 496 0458");
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  // The window is checked twice: once in View, once in Edit with the Terms page shown.
  ExpectFitsSmallScreen("Suppliers-1024");
  f.SpButEdit->click();
  f.PanelSupTerms->click();
  ExpectFitsSmallScreen("Suppliers-1024-edit");
}

TEST_P(Suppliers, ANewSupplierIsSavedWithItsThreeAddressRows) {
  TForm1& f = Start();
  // Add is pressed with the Terms page shown, and it switches back to the address page.
  f.PanelSupTerms->click();
  f.SpButAdd->click();
  EXPECT_EQ(f.PanelAction->text(), "Add");
  EXPECT_EQ(f.ShownPage(), f.TabSheetAddressDetails);
  EXPECT_TRUE(f.CheckBoxAllowPayments->isChecked());  // allowed unless cleared
  EXPECT_TRUE(f.EditStreet->text().isEmpty() && f.EditMarkup->text().isEmpty());
  EXPECT_FALSE(f.EditStreet->isReadOnly());

  // setText skips the key handling, so the blanks and lower case reach Save itself.
  f.EditName->setText("  harbour mills ");
  // Typed in lower case, the street ends up stored as MILL LANE.
  Type(f.EditStreet, "mill lane");
  Type(f.EditPostcode, "HX1 1AA");
  Type(f.EditAgentSurname, "Jones");
  Type(f.MemoTerms, "Net 30 days");
  Type(f.EditRetTownCity, "Halifax");
  f.SpButSave->click();
  ASSERT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(f.Mode(), "View");
  EXPECT_EQ(f.GetSelectedName(), "HARBOUR MILLS");  // blanks cut at both ends

  const QString id = SupplierId("HARBOUR MILLS");
  ASSERT_FALSE(id.isEmpty());
  // RATE 1 comes from the allow-payments box left checked. Clearing it stores 0, as the edit test
  // shows.
  EXPECT_EQ(Value("SELECT RATE FROM PARAMETERS WHERE ID = " + id), "1");
  // Ordered by id, the rows come out SUPPLIER, SUPPLIER AGENT, SUPPLIER RETURN, the order they are
  // inserted in.
  EXPECT_EQ(Column("SELECT TYPE FROM ADDRESSES WHERE PARENT_ID = " + id + " ORDER BY ID"),
            (QStringList{"SUPPLIER", "SUPPLIER AGENT", "SUPPLIER RETURN"}));
  EXPECT_EQ(Address("HARBOUR MILLS", "SUPPLIER", "STREET"), "MILL LANE");
  EXPECT_EQ(Address("HARBOUR MILLS", "SUPPLIER", "TERMS"), "Net 30 days");  // the memo keeps its case
  EXPECT_EQ(Address("HARBOUR MILLS", "SUPPLIER", "LEADTIME"), "0");         // empty lead time
  EXPECT_EQ(Address("HARBOUR MILLS", "SUPPLIER", "MARKUP"), "");  // none
  EXPECT_EQ(Address("HARBOUR MILLS", "SUPPLIER AGENT", "AGENT_SURNAME"), "JONES");
  EXPECT_EQ(Address("HARBOUR MILLS", "SUPPLIER RETURN", "TOWN_CITY"), "HALIFAX");
  // Shown again as saved.
  EXPECT_EQ(f.EditStreet->text(), "MILL LANE");
  // The empty mark-up stored as nothing is shown as 0.00 once the saved supplier is loaded again.
  EXPECT_EQ(f.EditMarkup->text(), "0.00");
  // Adding a supplier leaves every product's supplier name as it was.
  EXPECT_EQ(ProductSuppliers(), (QStringList{"ASHWORTH KNITWEAR", "ASHWORTH KNITWEAR", "SOLENT DENIM"}));
}

TEST_P(Suppliers, AnEditFindsAndUpdatesEachAddressRowInPlace) {
  TForm1& f = Start();
  // The ids are taken before the edit, to show afterwards that no row was inserted or replaced.
  const QStringList rows = AddressIds("PENNINE CLOTHING CO");
  Select(f, "PENNINE CLOTHING CO");
  f.SpButEdit->click();
  EXPECT_EQ(f.PanelAction->text(), "Edit");
  Type(f.EditTel, "0161 000 0001");
  Type(f.EditAgentFax, "0161 000 0002");
  Type(f.EditRetPostcode, "M4 7AA");
  // Clearing the box is what turns RATE from 1 to 0 for this supplier.
  f.CheckBoxAllowPayments->setChecked(false);
  f.SpButSave->click();
  ASSERT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(AddressIds("PENNINE CLOTHING CO"), rows);
  EXPECT_EQ(Address("PENNINE CLOTHING CO", "SUPPLIER", "TELEPHONE"), "0161 000 0001");
  EXPECT_EQ(Address("PENNINE CLOTHING CO", "SUPPLIER AGENT", "AGENT_FAX"), "0161 000 0002");
  EXPECT_EQ(Address("PENNINE CLOTHING CO", "SUPPLIER RETURN", "POSTCODE"), "M4 7AA");
  EXPECT_EQ(Value("SELECT RATE FROM PARAMETERS WHERE ID = " + SupplierId("PENNINE CLOTHING CO")), "0");
  // What the user did not touch stays as stored: the e-mail shown in
  // capitals, the mark-up shown as 2.20.
  EXPECT_EQ(Address("PENNINE CLOTHING CO", "SUPPLIER", "EMAIL"), "orders@pennineclothing.co.uk");
  EXPECT_EQ(Address("PENNINE CLOTHING CO", "SUPPLIER", "MARKUP"), "2.2");
}

TEST_P(Suppliers, ASupplierWithoutAddressRowsGetsThemOnItsNextSave) {
  // The supplier is written straight into PARAMETERS with no ADDRESSES rows at all.
  Exec("INSERT INTO PARAMETERS (NAME, TYPE, RATE) VALUES ('BARE GOODS', 'SUPPLIER', 1)");
  TForm1& f = Start();
  Select(f, "BARE GOODS");
  EXPECT_EQ(f.EditMarkup->text(), "0.00");  // no row: the mark-up shows 0.00
  EXPECT_TRUE(f.EditStreet->text().isEmpty());
  f.SpButEdit->click();
  // A save with nothing typed still inserts all three rows.
  f.SpButSave->click();
  ASSERT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  const QStringList rows = AddressIds("BARE GOODS");
  EXPECT_EQ(rows.size(), 3);
  // The main row's mark-up and street stay NULL because nothing was typed into them.
  EXPECT_EQ(Value("SELECT COUNT(*) FROM ADDRESSES WHERE PARENT_ID = " + SupplierId("BARE GOODS") +
                  " AND TYPE = 'SUPPLIER' AND MARKUP IS NULL AND STREET IS NULL"),
            "1");

  // The second save finds the rows made by the first and updates them, so the ids do not change.
  f.SpButEdit->click();
  Type(f.EditStreet, "NEW ROAD");
  f.SpButSave->click();
  EXPECT_EQ(AddressIds("BARE GOODS"), rows);
  EXPECT_EQ(Address("BARE GOODS", "SUPPLIER", "STREET"), "NEW ROAD");
}

TEST_P(Suppliers, ARenameReachesTheSuppliersProductsOnly) {
  TForm1& f = Start();
  Select(f, "ASHWORTH KNITWEAR");
  f.SpButEdit->click();
  // Edit selects the whole name, so typing replaces it.
  EXPECT_EQ(f.EditName->selectedText(), "ASHWORTH KNITWEAR");
  f.EditName->setText("ASHWORTH KNITS");
  f.SpButSave->click();
  ASSERT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  // Both Ashworth products take the new name, and Solent's product keeps its own.
  EXPECT_EQ(ProductSuppliers(), (QStringList{"ASHWORTH KNITS", "ASHWORTH KNITS", "SOLENT DENIM"}));
  EXPECT_EQ(f.GetSelectedName(), "ASHWORTH KNITS");

  // Saving a supplier under its own name passes the check.
  Select(f, "SOLENT DENIM");
  f.SpButEdit->click();
  f.SpButSave->click();
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(f.Mode(), "View");
}

TEST_P(Suppliers, TheNameIsNeededAndMustBeTheSuppliersOwn) {
  TForm1& f = Start();
  f.SpButAdd->click();
  // Only blanks are left as an empty name once trimmed, which gives "Please enter name!".
  f.EditName->setText("   ");
  f.SpButSave->click();
  f.EditName->setText("SOLENT DENIM");
  f.SpButSave->click();
  EXPECT_EQ(messages, (QStringList{"Please enter name!", "There is already a Supplier with the same name!"}));
  // After both refusals the form stays in Add with nothing written.
  EXPECT_EQ(f.Mode(), "Add");
  // A trailing blank makes no other supplier: "solent denim " would look the
  // same as SOLENT DENIM in every list, printout and checklist.
  f.EditName->setText("solent denim ");
  f.SpButSave->click();
  EXPECT_EQ(messages.size(), 3);
  EXPECT_EQ(messages.last(), "There is already a Supplier with the same name!");
  // Even a refused save leaves the box trimmed and upper-cased.
  EXPECT_EQ(f.EditName->text(), "SOLENT DENIM");
  // Nor does the name of one another program stored with a trailing blank.
  db().Execute("UPDATE PARAMETERS SET NAME = 'WILLOW AND WREN ' WHERE NAME = 'WILLOW AND WREN'");
  f.EditName->setText("WILLOW AND WREN");
  f.SpButSave->click();
  EXPECT_EQ(messages.size(), 4);
  EXPECT_EQ(messages.last(), "There is already a Supplier with the same name!");
  EXPECT_EQ(f.Mode(), "Add");
  // Four suppliers means none of the refused saves wrote a row.
  EXPECT_EQ(Value("SELECT COUNT(*) FROM PARAMETERS WHERE TYPE = 'SUPPLIER'"), "4");
  // That supplier saves under its own name, which stays as it was stored.
  f.SpButCancel->click();
  // The list shows the stored spelling, so the entry is selected with its trailing blank.
  Select(f, "WILLOW AND WREN ");
  f.SpButEdit->click();
  f.SpButSave->click();
  EXPECT_EQ(messages.size(), 4) << messages.join("|").toStdString();
  EXPECT_EQ(f.Mode(), "View");
  // The name box was left unchanged, so the stored spelling with its trailing blank is kept.
  EXPECT_EQ(f.GetSelectedName(), "WILLOW AND WREN ");
}

TEST_P(Suppliers, TheMarkUpTakesOnePointAndIsANumberBeforeAnythingIsWritten) {
  TForm1& f = Start();
  Select(f, "SOLENT DENIM");
  f.SpButEdit->click();
  f.PanelSupTerms->click();
  // Typing "12.5.3": the second point is refused with one message box and the other keys go in,
  // leaving "12.53".
  Type(f.EditMarkup, "12.5.3");
  EXPECT_EQ(boxes, QStringList{"Markup can only have one decimal point."});
  EXPECT_EQ(f.EditMarkup->text(), "12.53");
  f.EditMarkup->setText("1ab2");  // as a paste leaves it
  // Letters are removed without a message box, so "1ab2" becomes "12".
  EXPECT_EQ(f.EditMarkup->text(), "12");
  EXPECT_EQ(boxes.size(), 1);

  // Neither a lone point nor a full-length text the filter left alone is
  // written, nor anything else of the supplier.
  const QString before = Address("SOLENT DENIM", "SUPPLIER", "MARKUP");
  f.PanelSupAddress->click();
  Type(f.EditStreet, "DOCK ROAD");
  // The second text is 29 ones and an "A", 30 characters, which the box keeps as set. Neither it
  // nor "." passes the number check at Save.
  for (const QString& text : {QString("."), QString(29, '1') + "A"}) {
    f.EditMarkup->setText(text);
    EXPECT_EQ(f.EditMarkup->text(), text);
    f.PanelSupAddress->click();
    f.SpButSave->click();
    // A refused save switches to the Terms page, where the mark-up is, even though the address
    // page was clicked just before.
    EXPECT_EQ(f.ShownPage(), f.TabSheetTerms);
  }
  // There is one message per refused save, so two in all.
  EXPECT_EQ(messages, QStringList(2, "Please enter the mark up as a number!"));
  EXPECT_EQ(f.Mode(), "Edit");
  EXPECT_EQ(Address("SOLENT DENIM", "SUPPLIER", "MARKUP"), before);
  // The street typed earlier is not written either, because the mark-up check runs before any
  // write.
  EXPECT_EQ(Address("SOLENT DENIM", "SUPPLIER", "STREET"), "OCEAN VILLAGE");

  // Once the mark-up is a number, the next save writes both it and the waiting street.
  f.EditMarkup->setText("3.5");
  f.SpButSave->click();
  EXPECT_EQ(messages.size(), 2);
  EXPECT_EQ(Address("SOLENT DENIM", "SUPPLIER", "MARKUP"), "3.5");
  EXPECT_EQ(Address("SOLENT DENIM", "SUPPLIER", "STREET"), "DOCK ROAD");
}

TEST_P(Suppliers, TheLeadTimeTakesEightDigitsAndNothingElse) {
  TForm1& f = Start();
  Select(f, "WILLOW AND WREN");
  f.SpButEdit->click();
  f.PanelSupTerms->click();
  // Only digits are kept, so "4a2-.7 " is reduced to "427".
  Type(f.EditLeadTime, "4a2-.7 ");
  EXPECT_EQ(f.EditLeadTime->text(), "427");
  QTest::keyClick(f.EditLeadTime, Qt::Key_Backspace);
  EXPECT_EQ(f.EditLeadTime->text(), "42");
  // Type clears the box first. Ten digits then stop at the eighth: "12345678".
  Type(f.EditLeadTime, "1234567890");
  EXPECT_EQ(f.EditLeadTime->text(), "12345678");
  f.SpButSave->click();
  EXPECT_EQ(Address("WILLOW AND WREN", "SUPPLIER", "LEADTIME"), "12345678");
  // Unlike the mark-up's second point, a refused lead-time key shows no message box.
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_P(Suppliers, EveryTextBoxHoldsNoMoreThanItsColumn) {
  TForm1& f = Start();
  f.SpButAdd->click();  // a new supplier: each box at the length it takes by typing
  struct Box {
    QWidget* box;
    const char* table;
    const char* column;
  };
  // Each box is paired with the table and column it is saved to. The return-address boxes use the
  // same ADDRESSES columns, on the SUPPLIER RETURN row.
  const std::vector<Box> fields{
      {f.EditName, "PARAMETERS", "NAME"},
      {f.EditHouseNoName, "ADDRESSES", "HOUSE_NO_NAME"}, {f.EditStreet, "ADDRESSES", "STREET"},
      {f.EditArea, "ADDRESSES", "AREA"}, {f.EditTownCity, "ADDRESSES", "TOWN_CITY"},
      {f.EditCounty, "ADDRESSES", "COUNTY"}, {f.EditPostcode, "ADDRESSES", "POSTCODE"},
      {f.EditTel, "ADDRESSES", "TELEPHONE"}, {f.EditFax, "ADDRESSES", "FAX"},
      {f.EditEmail, "ADDRESSES", "EMAIL"}, {f.EditWebsite, "ADDRESSES", "WEBSITE"},
      {f.EditAgentFirstName, "ADDRESSES", "AGENT_FIRST_NAME"}, {f.EditAgentSurname, "ADDRESSES", "AGENT_SURNAME"},
      {f.EditAgentTelephone, "ADDRESSES", "AGENT_TELEPHONE"}, {f.EditAgentFax, "ADDRESSES", "AGENT_FAX"},
      {f.EditAgentEmail, "ADDRESSES", "AGENT_EMAIL"},
      {f.EditMarkup, "ADDRESSES", "MARKUP"}, {f.EditLeadTime, "ADDRESSES", "LEADTIME"},
      {f.MemoTerms, "ADDRESSES", "TERMS"},
      {f.EditRetHouseNo, "ADDRESSES", "HOUSE_NO_NAME"}, {f.EditRetStreet, "ADDRESSES", "STREET"},
      {f.EditRetArea, "ADDRESSES", "AREA"}, {f.EditRetTownCity, "ADDRESSES", "TOWN_CITY"},
      {f.EditRetCounty, "ADDRESSES", "COUNTY"}, {f.EditRetPostcode, "ADDRESSES", "POSTCODE"},
      {f.EditRetTel, "ADDRESSES", "TELEPHONE"}, {f.EditRetFax, "ADDRESSES", "FAX"},
      {f.EditRetEmail, "ADDRESSES", "EMAIL"}, {f.EditRetWebsite, "ADDRESSES", "WEBSITE"}};
  // A box added to the window later is not left out of the check.
  QSet<QWidget*> listed;
  for (const Box& b : fields) listed.insert(b.box);
  // Every KvEdit found in the window must be in the list above, or the check reports its object
  // name.
  for (kui::KvEdit* edit : f.findChildren<kui::KvEdit*>())
    EXPECT_TRUE(listed.contains(edit)) << edit->objectName().toStdString();

  for (const Box& b : fields) {
    const std::string where = std::string(b.table) + "." + b.column;
    // The table and column are read from the schema definitions, not from the database.
    const kvschema::TableDef* table = kvschema::FindTable(b.table);
    ASSERT_NE(table, nullptr) << where;
    const kvschema::ColumnDef* column = table->Find(b.column);
    ASSERT_NE(column, nullptr) << where;
    auto* edit = qobject_cast<kui::KvEdit*>(b.box);
    if (!edit) {  // the terms memo: as long as the column, which has no width
      EXPECT_EQ(column->kind, kvschema::Kind::Text) << where;
      EXPECT_EQ(column->length, 0) << where;
      continue;
    }
    if (column->kind == kvschema::Kind::Integer) {
      // Digits only: the longest number typed fits the column's 32 bits.
      EXPECT_GT(edit->MaxLength(), 0) << where;
      // Nine digits at most give 999999999, which is below 2147483647.
      EXPECT_LE(edit->MaxLength(), 9) << where;
      continue;
    }
    if (column->kind != kvschema::Kind::Text) {
      // A column that is neither text nor integer must be the float mark-up, whose content Save
      // checks instead of a length.
      EXPECT_EQ(column->kind, kvschema::Kind::Float) << where;  // the mark-up, checked as a number
      continue;
    }
    // A text column with no width could not bound its box, so its width must be above zero.
    ASSERT_GT(column->length, 0) << where;
    EXPECT_GT(edit->MaxLength(), 0) << where;
    EXPECT_LE(edit->MaxLength(), column->length) << where;
    // Typing on past the column's width stops at the box's length.
    Type(edit, QString(column->length + 5, 'W'));
    // Typing five characters past the column's width leaves exactly MaxLength characters.
    EXPECT_EQ(edit->text().size(), edit->MaxLength()) << where;
  }
}

// A name may hold "=" like any other character; a tab or line break pasted
// into a one-line box becomes a blank. Both are stored, listed, opened and
// saved again; an entry that holds "=" already opens too.
TEST_P(Suppliers, ANameWithEqualsAndPastedLineBreaksIsStoredListedAndOpenedAgain) {
  // The name holding "=" is written directly, as if it were already stored.
  Exec("INSERT INTO PARAMETERS (NAME, TYPE, RATE) VALUES ('EQ=UALS', 'SUPPLIER', 1)");
  TForm1& f = Start();
  // Opening the stored "=" entry gives no message.
  Select(f, "EQ=UALS");
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(f.EditName->text(), "EQ=UALS");
  EXPECT_EQ(f.PanelID->text(), SupplierId("EQ=UALS"));

  f.SpButAdd->click();
  f.EditName->setFocus();
  // The tab and the CR LF pair each become one blank, and the name is upper-cased:
  // "a=b\tmills\r\nltd" becomes "A=B MILLS LTD".
  QApplication::clipboard()->setText("a=b\tmills\r\nltd");
  f.EditName->paste();
  // A lone line break in a pasted street becomes one blank: "MILL LANE".
  QApplication::clipboard()->setText("mill\nlane");
  f.EditStreet->paste();
  f.SpButSave->click();
  ASSERT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(f.GetSelectedName(), "A=B MILLS LTD");
  // The selected id is the stored row's id, so the new entry is found again by its id.
  EXPECT_EQ(f.GetSelectedID(), SupplierId("A=B MILLS LTD"));
  EXPECT_EQ(Address("A=B MILLS LTD", "SUPPLIER", "STREET"), "MILL LANE");
  // The older "=" entry is still listed beside the new one.
  EXPECT_TRUE(ListNames(f.ListBoxParam).contains("EQ=UALS"));

  // Edited again: found by its id, renamed, its products follow.
  Select(f, "EQ=UALS");
  f.SpButEdit->click();
  f.EditName->setText("EQ=UALS=2");
  f.SpButSave->click();
  ASSERT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(f.GetSelectedName(), "EQ=UALS=2");
  // Only one row starts with "EQ", so the rename updated the row instead of adding another.
  EXPECT_EQ(Column("SELECT NAME FROM PARAMETERS WHERE TYPE = 'SUPPLIER' AND NAME LIKE 'EQ%'"),
            QStringList{"EQ=UALS=2"});
}

TEST_P(Suppliers, TheSupplierAndItsRowsAreWrittenTogetherOrNotAtAll) {
  // A rule of the test's database refuses the returns row of the new supplier.
  Exec("DELETE FROM ADDRESSES");
  // With this index, a second row of one supplier with the same postcode fails on insert.
  Exec("CREATE UNIQUE INDEX TEST_ONE_POSTCODE ON ADDRESSES (PARENT_ID, POSTCODE)");
  TForm1& f = Start();
  f.SpButAdd->click();
  f.EditName->setText("HALF DONE");
  Type(f.EditPostcode, "YO1 7HH");
  // The main and return postcodes are the same, so inserting the return row breaks the index.
  Type(f.EditRetPostcode, "YO1 7HH");
  f.SpButSave->click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Error: Supplier has not been saved.")) << messages[0].toStdString();
  // Neither the supplier nor its main row remains, which shows the whole save was rolled back.
  EXPECT_EQ(Value("SELECT COUNT(*) FROM PARAMETERS WHERE NAME = 'HALF DONE'"), "0");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM ADDRESSES WHERE POSTCODE = 'YO1 7HH'"), "0");
  EXPECT_EQ(f.Mode(), "Add");
  // The form stays in Add with the typed values, so the user can correct one field and save again.
  EXPECT_EQ(f.EditRetPostcode->text(), "YO1 7HH");

  // A different return postcode lets the same save succeed, with all three rows.
  Type(f.EditRetPostcode, "YO1 8JJ");
  f.SpButSave->click();
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(AddressIds("HALF DONE").size(), 3);
}

TEST_P(Suppliers, AnEditOfASupplierAnotherUserRemovedWritesNothing) {
  TForm1& f = Start();
  // The second connection stands for another user working at the same time.
  auto other = Connect();
  const QString solent = SupplierId("SOLENT DENIM");
  Select(f, "SOLENT DENIM");
  f.SpButEdit->click();
  // The supplier is deleted after the form has entered Edit.
  other.db->Execute("DELETE FROM PARAMETERS WHERE ID = " + solent);
  f.EditName->setText("SOLENT JEANS");
  Type(f.EditStreet, "NEW QUAY");
  f.SpButSave->click();
  EXPECT_EQ(messages, QStringList{"The supplier could not be found; another user may have removed it. "
                                  "Nothing has been saved."});
  // Three suppliers means the deleted supplier was not written back under its new name.
  EXPECT_EQ(Value("SELECT COUNT(*) FROM PARAMETERS WHERE TYPE = 'SUPPLIER'"), "3");
  // Only the PARAMETERS row was deleted, so its address row is still there, with the old street.
  EXPECT_EQ(Value("SELECT STREET FROM ADDRESSES WHERE TYPE = 'SUPPLIER' AND PARENT_ID = " + solent), "OCEAN VILLAGE");
  EXPECT_EQ(f.Mode(), "Edit");
}

TEST_P(Suppliers, AChangeAnotherUserMadeMeanwhileIsNeverOverwrittenUnseen) {
  TForm1& f = Start();
  auto other = Connect();
  const QString id = SupplierId("ASHWORTH KNITWEAR");
  // This writes one column change to one of the supplier's rows through the other connection.
  const auto otherSets = [&](const QString& type, const QString& set) {
    other.db->Execute("UPDATE ADDRESSES SET " + set + " WHERE PARENT_ID = " + id + " AND TYPE = " + Quote(type));
  };

  Select(f, "ASHWORTH KNITWEAR");
  f.SpButEdit->click();
  // The other user changes the agent telephone after the form loaded it.
  otherSets("SUPPLIER AGENT", "AGENT_TELEPHONE = '07700 900999'");
  // Changing the same field locally makes the save refuse instead of overwriting.
  Type(f.EditAgentTelephone, "07700 900555");
  f.SpButSave->click();
  EXPECT_EQ(messages, QStringList{"Agent Telephone was changed by another user since it was loaded. "
                                  "Please reload and make your change again."});
  // The other user's value stays stored.
  EXPECT_EQ(Address("ASHWORTH KNITWEAR", "SUPPLIER AGENT", "AGENT_TELEPHONE"), "07700 900999");
  EXPECT_EQ(f.Mode(), "Edit");

  // Reloaded: another field is changed meanwhile, by the other user and
  // under another name too; both stay, and the products take the row's name.
  messages.clear();
  f.SpButCancel->click();
  // Cancel and Edit load the supplier again, so the values shown are current.
  f.SpButEdit->click();
  otherSets("SUPPLIER RETURN", "FAX = '0116 000 0000'");
  // The other user renames the supplier while the form still shows the old name.
  other.db->Execute("UPDATE PARAMETERS SET NAME = 'ASHWORTH LTD' WHERE ID = " + id);
  Type(f.EditStreet, "GRANBY ROAD");
  // Only the street differs from what was loaded, so only the street is written. The other user's
  // fax and name are kept.
  f.SpButSave->click();
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(Address("ASHWORTH LTD", "SUPPLIER", "STREET"), "GRANBY ROAD");
  EXPECT_EQ(Address("ASHWORTH LTD", "SUPPLIER RETURN", "FAX"), "0116 000 0000");
  // The products take the name the row holds now, not the name the form loaded.
  EXPECT_EQ(ProductSuppliers(), (QStringList{"ASHWORTH LTD", "ASHWORTH LTD", "SOLENT DENIM"}));
}

TEST_P(Suppliers, TheNameIsCheckedAgainUnderTheSavesLock) {
  TRacingForm& f = Start();
  auto other = Connect();
  // The hook adds RACE from the other connection after the form's first name check has passed, so
  // only a check repeated while saving can catch it.
  f.afterChecks = [&] {
    other.db->Execute("INSERT INTO PARAMETERS (NAME, TYPE, RATE) VALUES ('RACE', 'SUPPLIER', 0)");
  };
  f.SpButAdd->click();
  f.EditName->setText("RACE");
  Type(f.EditStreet, "FIRST STREET");
  f.SpButSave->click();
  EXPECT_EQ(messages, QStringList{"There is already a Supplier with the same name!"});
  // A single RACE row means the form's own row was not written.
  EXPECT_EQ(Value("SELECT COUNT(*) FROM PARAMETERS WHERE NAME = 'RACE'"), "1");
  // No address row was written for the refused supplier.
  EXPECT_EQ(Value("SELECT COUNT(*) FROM ADDRESSES WHERE STREET = 'FIRST STREET'"), "0");
  EXPECT_EQ(f.Mode(), "Add");
}

TEST_P(Suppliers, ThePrintedListShowsEachSupplierWithItsMainAndAgentRows) {
  // BARE GOODS has no address rows.
  Exec("INSERT INTO PARAMETERS (NAME, TYPE, RATE) VALUES ('BARE GOODS', 'SUPPLIER', 1)");
  // A name as long as the box takes.
  Exec("UPDATE PARAMETERS SET NAME = 'WILLOW AND WREN CLOTHING CO LT' WHERE NAME = 'WILLOW AND WREN'");
  TForm1& f = Start();
  // previewShot names the picture kept of the next print preview.
  previewShot = "SuppliersPrint";
  f.SpButPrint->click();
  EXPECT_EQ(previews, 1);
  EXPECT_TRUE(messages.isEmpty());

  // PreparePrint builds the report again, so its layout can be inspected apart from the preview.
  std::unique_ptr<TQuickReport1> print = f.PreparePrint();
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->QuickRep1.Page.Orientation, QPageLayout::Landscape);
  // Each of these column captions must end inside the band's width.
  for (const char* label : {"QRLabelID", "QRLabelAddress", "QRLabelLeadTime"})
    EXPECT_LE(print->ColumnLabel(label)->Geometry().right(), print->BandWidth()) << label;
  // A supplier without rows prints its id and name only.
  EXPECT_EQ(f.StringGrid1->Cell(1, 0), "ASHWORTH KNITWEAR");
  EXPECT_EQ(f.StringGrid1->Cell(1, 1), "BARE GOODS");
  // For BARE GOODS, columns 2 to 9 are empty.
  for (int c = 2; c < 10; ++c) EXPECT_TRUE(f.StringGrid1->Cell(c, 1).isEmpty()) << c;
  // Parts left empty are not printed as double blanks.
  EXPECT_EQ(f.StringGrid1->Cell(2, 3), "2 OCEAN WAY OCEAN VILLAGE SOUTHAMPTON HAMPSHIRE");

  const QString pdf = kvtest::FreshFolder("print") + "suppliers.pdf";
  ASSERT_TRUE(print->QuickRep1.ExportToPdf(pdf));
  const QString text = kvtest::PdfText(pdf);
  for (const char* expected : {"Suppliers", "ASHWORTH KNITWEAR", "UNIT 4 GRANBY STREET", "LE1 6FB", "0116 496 0123",
                               "SARAH HOLT", "07700 900111", "2.4", "42", "LEAD TIME:", "AGENT TEL.:"})
    EXPECT_TRUE(text.contains(expected)) << expected;
  EXPECT_FALSE(text.contains("2.40"));  // the mark-up in its plain form
  const kr::RenderedPage page = print->QuickRep1.RenderPages()[0];
  // Five detail bands are the four seeded suppliers plus BARE GOODS.
  EXPECT_EQ(page.BandsOf(kr::BandType::Detail).size(), 5u);  // one line a supplier
  // Ten columns across the page: every caption and every value printed whole.
  EXPECT_EQ(kvtest::UnreadableTexts(page), QStringList());
}

TEST_P(Suppliers, EditWithoutASupplierAsksForOneAndEscapeEndsTheProgram) {
  // Rows that refer to a supplier are removed or cleared before the suppliers themselves are
  // deleted.
  Exec("DELETE FROM ADDRESSES");
  Exec("UPDATE PRODUCTS SET SUPPLIER_ID = NULL");
  Exec("DELETE FROM PARAMETERS WHERE TYPE = 'SUPPLIER'");
  TForm1& f = Start();
  EXPECT_EQ(f.ListBoxParam->count(), 0);
  EXPECT_TRUE(f.PanelID->text().isEmpty());
  f.SpButEdit->click();
  // With no supplier, Edit asks for one and stays in View.
  EXPECT_EQ(messages, QStringList{"Please select a supplier."});
  f.SpButSave->click();  // nothing in View
  f.SpButCancel->click();
  // Save and Cancel in View add no messages.
  EXPECT_EQ(messages.size(), 1);
  f.activateWindow();
  f.EditStreet->setFocus();
  // Escape hides the window even with the focus in a field.
  QTest::keyClick(f.EditStreet, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
}

// Instantiates every parameterised test above once per database engine.
KV_DB_ENGINES(Suppliers);

}  // namespace
