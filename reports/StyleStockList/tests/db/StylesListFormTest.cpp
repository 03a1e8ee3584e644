// The style picker on both engines: searches by part of the style code and
// through the advanced search, the found count, ticking, the refusals of OK,
// and a failed search that is not taken for "nothing found".
#include "../../../tests/StockCatalogueTestUtil.h"

#include "AdvancedSearchForm.h"
#include "KvCheckListBox.h"
#include "KvEdit.h"
#include "StylesListForm.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Each test gets a fresh Listing picker made after connecting to the StyleStockList database.
class StylesList : public reptest::StockReportDbTest {
 protected:
  std::unique_ptr<TFormStylesList> picker;

  void SetUp() override {
    StockReportDbTest::SetUp();
    Connected("StyleStockList");
    picker = std::make_unique<TFormStylesList>();
  }
  void TearDown() override {
    // The picker is destroyed before the base teardown, and its destructor clears FormStylesList
    // so no stale pointer is left behind.
    picker.reset();
    StockReportDbTest::TearDown();
  }
  // Goes the same way as Enter in the box: Edit1KeyPress with 13 calls SpeedButton1Click.
  void Search(const QString& text) {
    picker->Edit1->setText(text);
    picker->Edit1KeyPress(QChar(13));
  }
  QStringList Listed() const { return picker->ChListBoxStyles->Items(); }
};

TEST_P(StylesList, ASearchListsTheMatchingStylesInOrder) {
  EXPECT_EQ(FormStylesList, picker.get());
  // Empty text becomes %% and lists every catalogue style.
  Search("");
  EXPECT_EQ(Listed(), reptest::CatalogueStyles());
  EXPECT_EQ(picker->PanelFound->text(), QString::number(reptest::CatalogueStyles().size()));
  EXPECT_EQ(picker->CountChecked(), 0);
  picker->ChListBoxStyles->SetChecked(1, true);
  kvtest::SaveScreenshot(picker.get(), "StylesList");

  // The three matches arrive sorted by style code.
  Search("O");  // anywhere in the code
  EXPECT_EQ(Listed(), (QStringList{"NOSTOCK", "O'HARA", "ONE"}));
  EXPECT_EQ(picker->PanelFound->text(), "3");
  Search("O'H");  // a quote is searched for like any other character
  EXPECT_EQ(Listed(), QStringList{"O'HARA"});
  // Typed letters are upper-cased by the box; setting the text runs no search.
  picker->Edit1->setText("aw");
  EXPECT_EQ(picker->Edit1->text(), "AW");
  // No search so far has come back empty, so no message has been shown.
  EXPECT_TRUE(messages.isEmpty());

  // The read succeeds with no rows, so the list is cleared and kNoStyles is shown.
  Search("ZZZ");
  EXPECT_EQ(messages, QStringList{TFormStylesList::kNoStyles});
  EXPECT_TRUE(Listed().isEmpty());
  EXPECT_EQ(picker->PanelFound->text(), "0");
}

// The colour is captured by reference, so changing it later changes the next advanced search.
TEST_P(StylesList, TheAdvancedSearchFindsStylesByTheirOtherFields) {
  QString colour = "BL";
  onDialog = [&](QDialog& d) {
    auto* search = qobject_cast<TFormAdvancedSearch*>(&d);
    ASSERT_NE(search, nullptr);
    search->EditColour->setText(colour);
    search->BitBtnOK->click();
  };
  picker->ButtonAdvancedSearch->click();
  EXPECT_EQ(Listed(), (QStringList{"AWK", "ONE"}));  // BLUE and BLACK
  EXPECT_EQ(picker->PanelFound->text(), "2");

  // No style matches GREY: kNoStylesAdvanced is shown and the list is cleared.
  colour = "GREY";
  picker->ButtonAdvancedSearch->click();
  EXPECT_EQ(messages, QStringList{TFormStylesList::kNoStylesAdvanced});
  EXPECT_TRUE(Listed().isEmpty());

  onDialog = [](QDialog& d) { d.reject(); };  // cancelled: the list stays
  // This search leaves BIG in the list, so the cancelled advanced search below can be seen to keep
  // it.
  Search("BIG");
  picker->ButtonAdvancedSearch->click();
  EXPECT_EQ(Listed(), QStringList{"BIG"});
}

TEST_P(StylesList, TicksGiveTheSelectedStylesInListOrder) {
  Search("");
  picker->SpButSelectAll->click();
  EXPECT_EQ(picker->CountChecked(), reptest::CatalogueStyles().size());
  picker->SpButSelectNone->click();
  EXPECT_EQ(picker->CountChecked(), 0);
  // Ticking row 4 before row 0 shows that the result follows list order, not the order of ticking;
  // the old content of `styles` is replaced.
  picker->ChListBoxStyles->SetChecked(4, true);
  picker->ChListBoxStyles->SetChecked(0, true);
  QStringList styles{"LEFT OVER"};
  picker->GetSelectedStyles(styles);
  EXPECT_EQ(styles, (QStringList{"AWK", "O'HARA"}));
}

TEST_P(StylesList, OkWithNothingTickedSaysWhatToTickInBothUses) {
  int shown = 0;
  bool tick = true;
  // Runs on every show: it searches ONE and presses OK with nothing ticked, which is refused with
  // kSelectOne, then ticks row 0 and presses OK only when `tick` is set.
  onDialog = [&](QDialog& d) {
    auto* p = qobject_cast<TFormStylesList*>(&d);
    ASSERT_NE(p, nullptr);
    ++shown;
    p->Edit1->setText("ONE");
    p->SpeedButton1->click();
    p->BitBtnOK->click();  // nothing ticked: the picker stays
    EXPECT_TRUE(p->isVisible());
    if (tick) {
      p->ChListBoxStyles->SetChecked(0, true);
      p->BitBtnOK->click();
    }
  };
  // First show: one refusal, then OK with a tick.
  EXPECT_EQ(picker->ExecuteResult(), kui::KvDialog::mrOk);
  EXPECT_EQ(messages, QStringList{TFormStylesList::kSelectOne});
  EXPECT_TRUE(picker->Execute());  // the tick stays for the next time

  // A Broken picker takes its object names from that use and does not take over FormStylesList.
  TFormStylesList broken(nullptr, TFormStylesList::TUse::Broken);
  EXPECT_EQ(FormStylesList, picker.get());  // the broken-styles picker is made per run
  EXPECT_EQ(broken.ChListBoxStyles->objectName(), "CheckListBoxStyle");
  messages.clear();
  tick = false;
  EXPECT_FALSE(broken.Execute());  // left with nothing ticked
  EXPECT_EQ(messages, QStringList{TFormStylesList::kSelectOne});
  messages.clear();
  tick = true;
  EXPECT_TRUE(broken.Execute());  // asked once more, then ticked
  EXPECT_EQ(messages, QStringList{TFormStylesList::kSelectOne});
  // Four shows in all: ExecuteResult, Execute, and the two runs of the broken picker.
  EXPECT_EQ(shown, 4);
}

TEST_P(StylesList, AFailedSearchSaysSoAndKeepsTheList) {
  Search("AWK");
  // Renaming the table makes the next query fail on either engine.
  Exec("ALTER TABLE PRODUCTS RENAME TO PRODUCTS_GONE");
  Search("");
  // Exactly one message is shown, the failure and not kNoStyles. The list and count still show AWK
  // because RunSearch clears them only after a successful read.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(TFormStylesList::kSearchFailed)) << messages[0].toStdString();
  EXPECT_FALSE(messages[0].contains(TFormStylesList::kNoStyles));
  EXPECT_EQ(Listed(), QStringList{"AWK"});
  EXPECT_EQ(picker->PanelFound->text(), "1");
  EXPECT_TRUE(LogText().contains("TDMDB::RunQuery"));
}

// Runs every test above once for each database engine.
KV_DB_ENGINES(StylesList);

}  // namespace
