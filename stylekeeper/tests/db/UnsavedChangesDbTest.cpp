// What the style editor asks before typing not saved would be lost, on both
// engines: Esc (closing the window), the navigation buttons, a search's
// chosen style and the root PLU box in Add or Edit with something changed;
// nothing asked when nothing changed.
#include "SearchDbFixture.h"

#include <QTest>
#include <QToolButton>

#include "NavigationBarF.h"
#include "SearchBarF.h"

namespace {

using sktest::AddColour;

class UnsavedChangesDbTest : public sktest::SearchDbFixture {};

TEST_P(UnsavedChangesDbTest, EscAsksBeforeClosingOverTypingNotSaved) {
  TForm1& f = Start({"", "00000042"});
  f.SpButEditClick();
  f.EditDescription->setText("LOOSE JEAN");
  confirmYes = false;
  QTest::keyClick(f.EditDescription, Qt::Key_Escape);
  EXPECT_EQ(ShownTexts(), QStringList{TForm1::kCloseUnsaved});
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.Mode(), "Edit");
  EXPECT_EQ(f.EditDescription->text(), "LOOSE JEAN");
  confirmYes = true;
  ClearShownTexts();
  QTest::keyClick(f.EditDescription, Qt::Key_Escape);
  EXPECT_EQ(ShownTexts(), QStringList{TForm1::kCloseUnsaved});
  EXPECT_FALSE(f.isVisible());

  // A new style with a supplier style typed; then one with nothing typed.
  TForm1& adding = Start({"", "00000042"});
  adding.SpButAddClick();
  adding.EditSupplierStyle->setText("NEW1");
  confirmYes = false;
  ClearShownTexts();
  adding.ImageExitClick();
  EXPECT_EQ(ShownTexts(), QStringList{TForm1::kCloseUnsaved});
  EXPECT_TRUE(adding.isVisible());
  adding.EditSupplierStyle->clear();
  ClearShownTexts();
  QTest::keyClick(adding.EditDescription, Qt::Key_Escape);
  EXPECT_EQ(ShownTexts(), QStringList());
  EXPECT_FALSE(adding.isVisible());
}

TEST_P(UnsavedChangesDbTest, StepsSearchesAndTheRootPLUBoxAskBeforeLosingAnEdit) {
  AddColour(db(), {"00000044", "ZED1", "BLACK"});
  TForm1& f = Start({"", "00000042"});
  f.SpButEditClick();
  f.EditDescription->setText("LOOSE JEAN");
  confirmYes = false;
  const auto stillEditing = [&](const char* what) {
    EXPECT_EQ(ShownTexts(), QStringList{TForm1::kLeaveUnsaved}) << what;
    EXPECT_EQ(f.Mode(), "Edit") << what;
    EXPECT_EQ(f.LoadedRootPLU(), "00000042") << what;
    EXPECT_EQ(f.EditDescription->text(), "LOOSE JEAN") << what;
    ClearShownTexts();
  };
  f.NavigationBar->SpButNavNext->click();
  stillEditing("next");
  f.ComboBoxRootPLU->setEditText("44");
  f.ComboBoxRootPLUSelect();
  stillEditing("root PLU box");

  confirmYes = true;
  f.NavigationBar->SpButNavNext->click();
  EXPECT_EQ(ShownTexts(), QStringList{TForm1::kLeaveUnsaved});
  EXPECT_EQ(f.Mode(), "View");
  EXPECT_EQ(f.LoadedRootPLU(), "00000044");
  EXPECT_EQ(Column("SELECT COUNT(*) FROM PRODUCTS WHERE DESCRIPTION='LOOSE JEAN'").value(0), "0");

  // An edit with nothing changed steps on without a question.
  ClearShownTexts();
  f.SpButEditClick();
  f.NavigationBar->SpButNavFirst->click();
  EXPECT_EQ(ShownTexts(), QStringList());
  EXPECT_EQ(f.LoadedRootPLU(), "00000042");

  // The searches of the top bar work in Edit too: the style chosen waits.
  f.SpButEditClick();
  f.EditDescription->setText("LOOSE JEAN");
  confirmYes = false;
  f.SearchBar->SpButTopEComSearch->click();  // BLACK 43 chosen from the results
  ASSERT_EQ(resultLists.size(), 1);
  stillEditing("search");
}

KV_DB_ENGINES(UnsavedChangesDbTest);

}  // namespace
