// The code-list frame on both engines, through a small editor of the brand
// list of the test's own, in either way of keeping its record: start-up,
// modes, reselection after Save and Cancel, the save in one transaction with
// the rename into PRODUCTS, and the printed list.
#include "../CodeListTestFixture.h"

#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include "CodeListFrameForm.h"
#include "CodeListSaveClass.h"
#include "ConfirmMessageForm.h"
#include "DataModF.h"
#include "KvEdit.h"
#include "KvStringGrid.h"
#include "LoadingForm.h"
#include "ProductsRenameClass.h"

namespace {

using kdb::sql::Quote;
using Keeping = TCodeListModeClass::Keeping;

// The text of the wait window on screen, "" when none shows.
QString WaitText() {
  // Scans the top-level widgets for a visible TFormLoading and returns the text of its PanelMsg.
  // The first visible one found wins. Hidden wait windows are ignored, so a window that was made
  // but not shown reads as none.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<TFormLoading*>(w); f && f->isVisible()) return f->PanelMsg->text();
  return {};
}

// A brand editor over the PARAMETERS rows of TYPE 'BRANDLABEL', built by overriding the hooks of
// TCodeListFrameForm. The public fields let a test steer the save and see what happened during it.
class TTestList : public TCodeListFrameForm {
 public:
  // When set, d_RenameProducts runs a second UPDATE on a column named NO_SUCH_COLUMN after the
  // copy statement. The rename step then fails inside the save, and the failure test expects the
  // whole save undone.
  bool failRename = false;
  // Called first thing in d_WriteRecord, before the row is written. The close test uses it to
  // close the window while the save is still running.
  std::function<void()> whileSaving;  // run as the row is written
  // Gets one entry per call of d_RenameProducts. It stays empty when no rename runs, as for a
  // newly added entry.
  QStringList waitTexts;  // the wait window while the products were renamed
  QListWidget* ListBoxGroups = nullptr;  // a second list, as the departments editor has one

  // The keeping argument chooses how the frame keeps its record, and the tests run both ways.
  // AddListBefore adds a second list holding only "ALL", so a test can check that it is disabled
  // during Add and Edit like the main list.
  explicit TTestList(Keeping keeping) : TCodeListFrameForm(keeping) {
    SetTitle("Brand Names");
    SetListCaption("Brand Names");
    AddField(AddShape(), "Name:", EditName);
    ListBoxGroups = AddListBefore("Groups", "ListBoxGroups");
    ListBoxGroups->addItem("ALL");
  }

 protected:
  // Ordered by NAME, so the list starts with HARBOUR LANE and a renamed TESSARIN STUDIO lands
  // last. FillPrintGrid reuses this statement, so the printed lines follow the same order.
  QString ListSQL() const override {
    return "SELECT ID, NAME FROM PARAMETERS WHERE TYPE = 'BRANDLABEL' ORDER BY NAME";
  }
  QString RecordTable() const override { return "PARAMETERS"; }
  // Reads the current row's NAME into Baseline. WriteRow later receives this Baseline with the new
  // values. A failed read throws DbError rather than leaving the baseline stale.
  void LoadRecord() override {
    kdb::Query* q = DMDB->DBQueryRemote1;
    if (!DMDB->RunQuery("SELECT NAME FROM PARAMETERS WHERE ID = " + kdb::sql::Int(CurrentID()), q))
      throw kdb::DbError("brand not read");
    Baseline.Set("NAME", q->FieldByName("NAME").Value());
    Baseline.SetCaption("NAME", "Name");
  }
  QString SelectRecordMessage() const override { return "Please select a brand"; }
  // Trims the field in place before checking it, so "  MOSS & FERN" is both shown and saved as
  // "MOSS & FERN". A name that is empty after trimming returns whatever Refuse returns for that
  // message and field.
  bool ValidateRecord() override {
    EditName->setText(EditName->text().trimmed());
    return !EditName->text().isEmpty() || Refuse("Please enter a name", EditName);
  }
  // Looks for another brand with the typed name, leaving out the edited row through ID <>
  // CurrentIntID(). Renaming an entry to its own name therefore passes. A real duplicate throws
  // TCodeListRefusal pointing at EditName.
  void CheckInSave(kdb::Database&) override {
    if (TCodeListSaveClass::Exists(*DMDB->DBQueryRemote1,
                                   "SELECT ID FROM PARAMETERS WHERE TYPE = 'BRANDLABEL' AND NAME = " +
                                       Quote(EditName->text()) + " AND ID <> " + QString::number(CurrentIntID())))
      throw TCodeListRefusal("Name already exists, please enter a unique name", EditName);
  }
  // An edit passes the current id and only NAME. An add passes 0 and adds TYPE, so the new row
  // belongs to this list. "The brand is gone." is the text shown when the edited row no longer
  // exists; the vanished-row test expects exactly that text. The method returns whatever WriteRow
  // returns.
  qint64 d_WriteRecord(kdb::Database&) override {
    if (whileSaving) whileSaving();
    kdb::EditBaseline::Values values{{"NAME", EditName->text()}};
    if (ModeState().Adding()) values.emplace_back("TYPE", "BRANDLABEL");
    return TCodeListSaveClass::WriteRow(*DMDB->DBTableR1, "PARAMETERS", ModeState().Adding() ? 0 : CurrentIntID(),
                                        Baseline, values, "The brand is gone.");
  }
  // The wait text is taken before any statement runs, so it shows the window present during the
  // rename. The copy statement writes the new name into BRANDLABEL_NAME of every product whose
  // BRANDLABEL_ID is the given id, whatever copy each one held. The rename runs on DBQueryRemote2,
  // not DBQueryRemote1.
  void d_RenameProducts(kdb::Database&, qint64 id) override {
    waitTexts << WaitText();
    kdb::Query& q = *DMDB->DBQueryRemote2;
    TProductsRenameClass::Run(q, TProductsRenameClass::CopyStatement("BRANDLABEL_ID", QString::number(id),
                                                                     {{"BRANDLABEL_NAME", EditName->text()}}));
    if (failRename) TProductsRenameClass::Run(q, "UPDATE PRODUCTS SET NO_SUCH_COLUMN = 1");
  }
  QString SavedMessage() const override { return "Brand has been saved."; }
  QString SaveFailedMessage() const override { return "Error: Brand has not been saved."; }
  // Builds two columns (ID, NAME) and one grid row per list row, starting at row 0 with no header
  // row. Four brands give rows 0 to 3, and an empty list gives zero rows. If the query fails it
  // returns false and leaves the grid untouched.
  bool FillPrintGrid() override {
    kdb::Query* q = DMDB->DBQueryRemote1;
    if (!DMDB->RunQuery(ListSQL(), q)) return false;
    StringGrid1->SetColCount(2);
    StringGrid1->SetRowCount(q->RecordCount());
    int row = 0;
    for (q->First(); !q->Eof(); q->Next(), ++row)
      StringGrid1->SetRowTexts(row, {q->FieldByName("ID").AsString(), q->FieldByName("NAME").AsString()});
    return true;
  }
  // Portrait layout with two printed columns. The print test finds these columns by the names
  // QRLabelID and QRLabelName and finds their captions, such as "NAME:", in the page header.
  std::unique_ptr<TQuickReport1> CreatePrintForm() override {
    return std::make_unique<TQuickReport1>(
        QPageLayout::Portrait, 100,
        std::vector<TPrintColumn>{{"ID:", "QRLabelID", 4, 60}, {"NAME:", "QRLabelName", 70, 300}});
  }
};

// The brand list as the start test expects to see it, in NAME order.
const QStringList kBrands = {"HARBOUR LANE", "LITTLE WREN", "NORTHERN THREAD", "TESSARIN"};

// Products of two brands: three PLUs of LITTLE WREN (one with a stale copy
// of its name), two of TESSARIN.
void AddProducts(kdb::Database& db) {
  // ROOT_PLU is the first eight characters of the PLU: "0000000100" gives "00000001".
  // BRANDLABEL_ID is looked up from the brand's name. The name copy is stored separately, so it
  // can differ from the brand's real name.
  const auto add = [&](const QString& plu, const QString& brand, const QString& copy) {
    db.Execute("INSERT INTO PRODUCTS (ROOT_PLU, PLU, BRANDLABEL_ID, BRANDLABEL_NAME) VALUES (" +
               Quote(plu.left(8)) + ", " + Quote(plu) +
               ", (SELECT ID FROM PARAMETERS WHERE TYPE = 'BRANDLABEL' AND NAME = " + Quote(brand) + "), " +
               Quote(copy) + ")");
  };
  add("0000000100", "LITTLE WREN", "LITTLE WREN");
  add("0000000101", "LITTLE WREN", "LITTLE WREN");
  // The stale copy: it shares the brand id but not the name, so a rename must overwrite it too.
  add("0000000200", "LITTLE WREN", "WREN (OLD NAME)");
  add("0000000300", "TESSARIN", "TESSARIN");
  add("0000000301", "TESSARIN", "TESSARIN");
}

// Runs once per database engine (see KV_DB_ENGINES). The confirm field decides how every
// confirmation question is answered.
class CodeListFrame : public edtest::CodeListDbTest<TTestList> {
 protected:
  bool confirm = false;  // the answer to a question

  // Confirmation questions are answered Yes or No according to confirm. Any other dialog goes to
  // the base fixture's handling.
  void OtherDialog(QDialog& d) override {
    if (auto* question = qobject_cast<TFormMsgConfirm*>(&d)) {
      confirm ? question->BitBtnYesClick() : question->BitBtnNoClick();
      return;
    }
    CodeListDbTest::OtherDialog(d);
  }
  // The base SetUp runs first, and then the "brandnames" data gets its products.
  void SetUp() override {
    CodeListDbTest::SetUp();
    Prepare("brandnames", AddProducts);
  }
  QString BrandId(const QString& name) {
    return Value("SELECT ID FROM PARAMETERS WHERE TYPE = 'BRANDLABEL' AND NAME = " + Quote(name));
  }
  // Takes the brand's id from its current name, so a test reads the copies after a rename by the
  // new name. Results are ordered by PLU.
  QStringList Copies(const QString& brand) {
    return Column("SELECT BRANDLABEL_NAME FROM PRODUCTS WHERE BRANDLABEL_ID = " + BrandId(brand) + " ORDER BY PLU");
  }
  // Edit on the entry of that name, with a new name typed.
  void EditTo(TTestList& f, const QString& entry, const QString& name) {
    // The order matters: the entry is selected, then Edit is clicked, then the name is typed,
    // because EditName is read-only in View.
    f.SelectEntry(f.IndexOfName(entry));
    f.SpButEdit->click();
    f.EditName->setText(name);
  }
};

TEST_P(CodeListFrame, StartsInViewWithTheFirstEntryLoaded) {
  // Each pass calls Start again, so both keepings are checked from the same starting data.
  for (Keeping keeping : {Keeping::Caption, Keeping::Member}) {
    TTestList& f = Start(keeping);
    EXPECT_EQ(ListNames(f.ListBoxParam), kBrands);
    EXPECT_EQ(f.ListBoxParam->currentRow(), 0);
    EXPECT_EQ(f.EditName->text(), "HARBOUR LANE");
    EXPECT_EQ(f.CurrentID(), BrandId("HARBOUR LANE"));
    EXPECT_EQ(f.Mode(), "View");
    EXPECT_TRUE(f.EditName->isReadOnly());
    EXPECT_TRUE(f.ListBoxParam->isEnabled());
    EXPECT_TRUE(Shown(f.SpButPrint) && Shown(f.SpButAdd) && Shown(f.SpButEdit));
    EXPECT_FALSE(Shown(f.SpButCancel) || Shown(f.SpButSave));
    // The mode word shows only where the editor keeps its record in captions.
    EXPECT_EQ(Shown(f.PanelAction), keeping == Keeping::Caption);
    EXPECT_EQ(f.PanelID->text(), keeping == Keeping::Caption ? BrandId("HARBOUR LANE") : QString());
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_P(CodeListFrame, WithoutAUserTheProgramEndsSilently) {
  // With the hand-over file user.txt removed, the form must end on being shown, with no message
  // and no box.
  QFile::remove(kvfwtest::EditionFolder(GetParam()) + "user.txt");
  form = std::make_unique<TTestList>(Keeping::Caption);
  bool ended = false;
  // Set before show(), because the end happens during the first event processing.
  form->OnTerminate = [&] { ended = true; };
  form->show();
  QApplication::processEvents();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(form->Terminated());
  EXPECT_TRUE(messages.isEmpty());
}

// A database the program cannot open is told, and the program ends failed.
TEST_P(CodeListFrame, WithoutItsDatabaseTheProgramSaysWhyAndEndsFailed) {
  // The old module is destroyed before the database is broken and a new module is made, so the
  // start-up really tries to connect.
  dm.reset();
  BreakDatabase();
  dm = Module("brandnames");
  form = std::make_unique<TTestList>(Keeping::Member);
  form->show();
  // A limit of ten seconds: if exec() returned 99, the form never ended itself.
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // never reached when it ends
  EXPECT_EQ(QApplication::exec(), TDMDB::kStartFailedExitCode);
  EXPECT_TRUE(form->Terminated());
  EXPECT_EQ(form->ExitCode(), TDMDB::kStartFailedExitCode);
  EXPECT_FALSE(form->isVisible());
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("Error: The database could not be opened.\n\n")) << boxes[0].toStdString();
  EXPECT_TRUE(messages.isEmpty());
  // The log must name the connect method used: ConnectRemoteDB on Postgres, ConnectDBQSMode
  // otherwise.
  EXPECT_TRUE(kvtest::ReadAll(dm->LogFileName).contains(isPg() ? "TDMDB::ConnectRemoteDB" : "TDMDB::ConnectDBQSMode"));
}

TEST_P(CodeListFrame, EditAsksForAnEntryWhenThereIsNone) {
  // With no brand rows, Edit finds nothing selected, so SelectRecordMessage is the only message
  // and the mode stays View.
  Exec("DELETE FROM PARAMETERS WHERE TYPE = 'BRANDLABEL'");
  TTestList& f = Start(Keeping::Member);
  EXPECT_EQ(f.ListBoxParam->count(), 0);
  f.SpButEdit->click();
  EXPECT_EQ(messages, QStringList{"Please select a brand"});
  EXPECT_EQ(f.Mode(), "View");
  EXPECT_FALSE(Shown(f.SpButSave));
}

TEST_P(CodeListFrame, CaptionKeepingSelectsTheSavedNameAgain) {
  TTestList& f = Start(Keeping::Caption);
  // The spy records every wait window shown from here on; Caption keeping is expected to show
  // none.
  kvfwtest::WaitWindowSpy spy;
  f.SpButAdd->click();
  EXPECT_EQ(f.Mode(), "Add");
  EXPECT_EQ(f.PanelAction->text(), "Add");
  EXPECT_TRUE(f.CurrentID().isEmpty());
  EXPECT_FALSE(f.ListBoxParam->isEnabled());
  EXPECT_TRUE(Shown(f.SpButSave) && !Shown(f.SpButAdd));
  EXPECT_FALSE(f.ListBoxGroups->isEnabled());  // every list waits while an entry is edited
  f.EditName->setText("  MOSS & FERN");
  f.SpButSave->click();

  // Caption keeping reports a save silently. The saved entry is then selected again by its name.
  EXPECT_TRUE(messages.isEmpty());  // no saved message, no wait window
  EXPECT_TRUE(spy.shown.isEmpty());
  EXPECT_EQ(f.Mode(), "View");
  EXPECT_TRUE(f.ListBoxGroups->isEnabled());
  EXPECT_EQ(f.GetSelectedName(), "MOSS & FERN");
  EXPECT_EQ(f.EditName->text(), "MOSS & FERN");
  EXPECT_EQ(f.CurrentID(), BrandId("MOSS & FERN"));
  EXPECT_TRUE(f.waitTexts.isEmpty());  // a new entry has no products to rename
}

TEST_P(CodeListFrame, MemberKeepingReportsTheSaveAndKeepsTheSavedEntryShown) {
  TTestList& f = Start(Keeping::Member);
  EditTo(f, "TESSARIN", "TESSARIN STUDIO");
  f.SpButSave->click();
  // Member keeping shows "Updating products..." while renaming, then the saved message, and leaves
  // no wait window behind.
  EXPECT_EQ(f.waitTexts, QStringList{"Updating products..."});
  EXPECT_EQ(messages, QStringList{"Brand has been saved."});
  EXPECT_TRUE(kvfwtest::NoWaitWindowLeft());
  EXPECT_EQ(f.Mode(), "View");
  // The entry just saved stays in front of the user, not the list's first:
  // the next Edit works on what was saved.
  EXPECT_EQ(ListNames(f.ListBoxParam).last(), "TESSARIN STUDIO");
  EXPECT_EQ(f.ListBoxParam->currentRow(), f.ListBoxParam->count() - 1);
  EXPECT_EQ(f.EditName->text(), "TESSARIN STUDIO");
  EXPECT_EQ(f.CurrentID(), BrandId("TESSARIN STUDIO"));
  // A new entry too.
  messages.clear();
  f.SpButAdd->click();
  f.EditName->setText("ANCHOR");
  f.SpButSave->click();
  EXPECT_EQ(messages, QStringList{"Brand has been saved."});
  EXPECT_EQ(f.GetSelectedName(), "ANCHOR");
  EXPECT_EQ(f.CurrentID(), BrandId("ANCHOR"));
  // Cancel still goes back to the first entry.
  f.SpButEdit->click();
  f.SpButCancel->click();
  EXPECT_EQ(f.ListBoxParam->currentRow(), 0);
}

TEST_P(CodeListFrame, CancelLeavesEditingAndForgetsTheTyping) {
  for (Keeping keeping : {Keeping::Caption, Keeping::Member}) {
    TTestList& f = Start(keeping);
    // Editing LITTLE WREN and then cancelling returns to the first entry, HARBOUR LANE, in both
    // keepings. The count afterwards proves nothing was written.
    EditTo(f, "LITTLE WREN", "SOMETHING ELSE");
    f.SpButCancel->click();
    EXPECT_EQ(f.Mode(), "View");
    EXPECT_EQ(f.ListBoxParam->currentRow(), 0);
    EXPECT_EQ(f.EditName->text(), "HARBOUR LANE");
  }
  EXPECT_EQ(Value("SELECT COUNT(*) FROM PARAMETERS WHERE NAME = 'SOMETHING ELSE'"), "0");
}

TEST_P(CodeListFrame, ClosingWhileAnEntryIsEditedAsksBeforeTheTypingIsLost) {
  for (Keeping keeping : {Keeping::Caption, Keeping::Member}) {
    messages.clear();
    TTestList& f = Start(keeping);
    EditTo(f, "LITTLE WREN", "WREN & CO");
    // No: the window stays as it was, the typing with it.
    confirm = false;
    // Answered No, the close is refused: the window, the Edit mode and the typed name all remain.
    f.ImageExit->click();
    EXPECT_EQ(messages, QStringList{TCodeListFrameForm::kCloseUnsaved});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Mode(), "Edit");
    EXPECT_EQ(f.EditName->text(), "WREN & CO");
    // Yes: it closes, and nothing was saved.
    confirm = true;
    f.ImageExit->click();
    EXPECT_FALSE(f.isVisible());
    // The second close asked again, so two questions were asked in all for this pass.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM PARAMETERS WHERE NAME = 'WREN & CO'"), "0");
  }
  // Closed while the save works: the save ends as it would, the window stays.
  messages.clear();
  confirm = true;
  TTestList& f = Start(Keeping::Member);
  EditTo(f, "LITTLE WREN", "WREN & CO");
  // The close comes from inside the save. The test expects the save to finish and the window to
  // stay open.
  f.whileSaving = [&f] { f.close(); };
  f.SpButSave->click();
  EXPECT_EQ(messages, QStringList{"Brand has been saved."});
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Copies("WREN & CO"), QStringList(3, "WREN & CO"));
  // In View nothing can be lost: it closes at once.
  messages.clear();
  // In View mode Exit closes without any question.
  f.ImageExit->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_P(CodeListFrame, ARenameReachesEveryProductOfTheEntryAndNoOther) {
  TTestList& f = Start(Keeping::Caption);
  EditTo(f, "LITTLE WREN", "WREN & CO");
  f.SpButSave->click();
  ASSERT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  // All three LITTLE WREN products now read WREN & CO, including the stale copy. TESSARIN's two
  // products keep their name.
  EXPECT_EQ(Copies("WREN & CO"), QStringList(3, "WREN & CO"));  // the stale copy too
  EXPECT_EQ(Copies("TESSARIN"), QStringList(2, "TESSARIN"));
  EXPECT_EQ(f.GetSelectedName(), "WREN & CO");
}

TEST_P(CodeListFrame, AFailedRenameIsReportedAndUndoesTheWholeSave) {
  for (Keeping keeping : {Keeping::Caption, Keeping::Member}) {
    messages.clear();
    TTestList& f = Start(keeping);
    // With the rename set to fail, the row write and the copy must both roll back together.
    f.failRename = true;
    const QStringList before = Copies("LITTLE WREN");
    EditTo(f, "LITTLE WREN", "WREN & CO");
    f.SpButSave->click();
    ASSERT_EQ(messages.size(), 1);
    // The failure message starts with SaveFailedMessage and a blank line, followed by more text.
    EXPECT_TRUE(messages[0].startsWith("Error: Brand has not been saved.\n\n")) << messages[0].toStdString();
    // Neither the entry nor any copy changed; the input waits to be saved again.
    EXPECT_EQ(Copies("LITTLE WREN"), before);
    EXPECT_EQ(f.Mode(), "Edit");
    EXPECT_EQ(f.EditName->text(), "WREN & CO");
    EXPECT_TRUE(Shown(f.SpButSave) && Shown(f.SpButCancel));
    EXPECT_TRUE(f.isEnabled());
    // The log is checked for the name of the save's click handler.
    EXPECT_TRUE(LogText().contains("::SpButSaveClick"));
    f.failRename = false;
    // With failRename cleared, saving the same typed name again succeeds.
    f.SpButSave->click();
    EXPECT_EQ(Copies("WREN & CO").size(), 3);
    EXPECT_EQ(f.Mode(), "View");
    // Both renames are reverted, so the next keeping starts from the original data.
    Exec("UPDATE PARAMETERS SET NAME = 'LITTLE WREN' WHERE NAME = 'WREN & CO'");
    Exec("UPDATE PRODUCTS SET BRANDLABEL_NAME = 'LITTLE WREN' WHERE BRANDLABEL_NAME = 'WREN & CO'");
  }
}

TEST_P(CodeListFrame, AnEditWhoseRowIsGoneWritesNoOtherRow) {
  TTestList& f = Start(Keeping::Caption);
  EditTo(f, "LITTLE WREN", "WREN & CO");
  // A second connection deletes the edited row, so the frame's save finds its row gone.
  auto other = Connect();
  other.db->Execute("DELETE FROM PARAMETERS WHERE NAME = 'LITTLE WREN'");
  const QStringList before = Column("SELECT NAME FROM PARAMETERS ORDER BY ID");
  f.SpButSave->click();
  EXPECT_EQ(messages, QStringList{"The brand is gone."});
  // No row of PARAMETERS changed, and no product took the new name. The frame stays in Edit.
  EXPECT_EQ(Column("SELECT NAME FROM PARAMETERS ORDER BY ID"), before);
  EXPECT_EQ(Value("SELECT COUNT(*) FROM PRODUCTS WHERE BRANDLABEL_NAME = 'WREN & CO'"), "0");
  EXPECT_EQ(f.Mode(), "Edit");
}

TEST_P(CodeListFrame, ThePrintedListHasOneLinePerEntry) {
  TTestList& f = Start(Keeping::Member);
  // Clicking Print previews exactly one page. PreparePrint is then called again to inspect the
  // rendered bands.
  f.SpButPrint->click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(previewPages, 1);
  std::unique_ptr<TQuickReport1> print = f.PreparePrint();
  ASSERT_NE(print, nullptr);
  const auto pages = print->QuickRep1.RenderPages();
  ASSERT_EQ(pages.size(), 1u);
  const auto details = pages[0].BandsOf(kr::BandType::Detail);
  ASSERT_EQ(details.size(), 4u);  // row 0 of the grid is the first entry, not a header
  EXPECT_EQ(details[0]->FindText("QRLabelName")->PrintedText(), "HARBOUR LANE");
  EXPECT_EQ(details[3]->FindText("QRLabelID")->PrintedText(), BrandId("TESSARIN"));
  // The page header holds the title and the caption of the NAME column.
  const auto header = pages[0].BandsOf(kr::BandType::PageHeader)[0];
  EXPECT_EQ(header->FindText("QRLabelTitle")->PrintedText(), "Brand Names");
  EXPECT_EQ(header->FindText("QRLabelCaption1")->PrintedText(), "NAME:");
  EXPECT_EQ(pages[0].BandsOf(kr::BandType::PageFooter).size(), 1u);

  // An empty list still prints its page with the header.
  Exec("DELETE FROM PARAMETERS WHERE TYPE = 'BRANDLABEL'");
  // After the brands are deleted, the report still renders one page with a header and no detail
  // bands.
  print = f.PreparePrint();
  ASSERT_NE(print, nullptr);
  const auto empty = print->QuickRep1.RenderPages();
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_TRUE(empty[0].BandsOf(kr::BandType::Detail).empty());
  EXPECT_EQ(empty[0].BandsOf(kr::BandType::PageHeader).size(), 1u);
}

// Runs every test of the fixture on each database engine.
KV_DB_ENGINES(CodeListFrame);

}  // namespace
