/*
 * Checks the pick-list helpers on plain "NAME=ID" string lists and, through typed tests, on
 * QComboBox and QListWidget with one shared test body. The shared kSuppliers list holds the hard
 * cases: a name repeated in another case, an item with no "=", one with an empty value, and one
 * whose name holds "=". Widget tests fill through SetPickItems, then read back through the helpers
 * and through the widgets' own API. This shows what each widget really holds.
 */
#include "PickList.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCompleter>
#include <QListWidget>

#include <type_traits>

using kui::PickValueRule;

namespace {

// Two suppliers share a name; the platform's lookup by name finds the first.
const QStringList kSuppliers = {"ACME=4", "BOLT=9", "acme=7", "PLAIN", "EMPTY=", "X=a=b"};
// X=a=b is the entry "X=a" with the id "b".

// An id never holds "=", a name may: the value is what follows the last one.
TEST(PickText, NameAndValueSplitAtTheLastEquals) {
  EXPECT_EQ(kui::PickName("ACME=4"), "ACME");
  EXPECT_EQ(kui::PickValue("ACME=4"), "4");
  EXPECT_EQ(kui::PickName("EQ=UALS=80"), "EQ=UALS");
  EXPECT_EQ(kui::PickValue("EQ=UALS=80"), "80");
  // Only the last "=" splits, so a leading "=" stays in the name.
  EXPECT_EQ(kui::PickName("=A=7"), "=A");
  EXPECT_EQ(kui::PickName("PLAIN"), "PLAIN");
  EXPECT_EQ(kui::PickValue("PLAIN"), "");
  // An item whose only "=" comes first has the empty name.
  EXPECT_EQ(kui::PickName("=5"), "");
}

TEST(PickStrings, OwnValueAndFirstOfName) {
  EXPECT_EQ(kui::PickNameAt(kSuppliers, 2), "acme");
  EXPECT_EQ(kui::PickValueAt(kSuppliers, 2), "7");
  // Index 2 is "acme"; the first item of that name, ignoring case, is "ACME=4", so this rule gives
  // 4, not the item's own 7.
  EXPECT_EQ(kui::PickValueAt(kSuppliers, 2, PickValueRule::FirstOfName), "4");
  // A name that appears once reads its own value under either rule.
  EXPECT_EQ(kui::PickValueAt(kSuppliers, 1, PickValueRule::FirstOfName), "9");
  EXPECT_EQ(kui::PickValueOfName(kSuppliers, "Acme"), "4");
  EXPECT_EQ(kui::IndexOfPickName(kSuppliers, "bolt"), 1);
  EXPECT_EQ(kui::IndexOfPickName(kSuppliers, "NONE"), -1);
  EXPECT_EQ(kui::PickNameAt(kSuppliers, -1), "");
  // kSuppliers has 6 items, so index 6 is past the end and reads "".
  EXPECT_EQ(kui::PickValueAt(kSuppliers, 6), "");
}

TEST(PickStrings, IndexOfValueByEitherRule) {
  EXPECT_EQ(kui::IndexOfPickValue(kSuppliers, "7"), 2);
  // The second ACME reads as 4, so 7 is nowhere under the first-of-name rule.
  EXPECT_EQ(kui::IndexOfPickValue(kSuppliers, "7", PickValueRule::FirstOfName), -1);
  EXPECT_EQ(kui::IndexOfPickValue(kSuppliers, "4", PickValueRule::FirstOfName), 0);
  // "X=a=b" splits at its last "=", so its value is "b".
  EXPECT_EQ(kui::IndexOfPickValue(kSuppliers, "b"), 5);
  // PLAIN at index 3 comes before "EMPTY=" at index 4, and the first match wins.
  EXPECT_EQ(kui::IndexOfPickValue(kSuppliers, ""), 3) << "PLAIN has the empty value";
  EXPECT_EQ(kui::IndexOfPickValue(kSuppliers, "09"), -1) << "values compare exactly";
}

// Fixture for the typed tests; each test gets a fresh widget of the type under test.
template <class Widget>
class PickWidget : public ::testing::Test {
 protected:
  Widget widget_;
};

using Widgets = ::testing::Types<QComboBox, QListWidget>;
TYPED_TEST_SUITE(PickWidget, Widgets);

// Overloads that let one typed test body read the selection, the shown text and the count of
// either widget type.
int Current(const QComboBox& box) { return box.currentIndex(); }
int Current(const QListWidget& list) { return list.currentRow(); }
QString Shown(const QComboBox& box, int i) { return box.itemText(i); }
// item(i) is null outside the list, so callers pass only rows that exist.
QString Shown(const QListWidget& list, int i) { return list.item(i)->text(); }
int Count(const QComboBox& box) { return box.count(); }
int Count(const QListWidget& list) { return list.count(); }

TYPED_TEST(PickWidget, ShowsNamesKeepsValuesAndRoundTrips) {
  auto* w = &this->widget_;
  // Fills and then compares against kSuppliers: the shown text is the name, and PickItems rebuilds
  // the original texts, "EMPTY=" included.
  kui::SetPickItems(w, kSuppliers);
  EXPECT_EQ(Count(*w), kSuppliers.size());
  EXPECT_EQ(Shown(*w, 0), "ACME");
  EXPECT_EQ(Shown(*w, 5), "X=a");
  EXPECT_EQ(kui::PickItems(w), kSuppliers);
  EXPECT_EQ(Current(*w), -1) << "a fill selects nothing";
  EXPECT_EQ(kui::SelectedPickName(w), "");
  EXPECT_EQ(kui::SelectedPickValue(w), "");

  // Adding after a fill still selects nothing, and the new item is found by its value at once.
  kui::AddPickItem(w, "CORK=12");
  EXPECT_EQ(Current(*w), -1);
  EXPECT_EQ(kui::PickValueAt(w, 6), "12");
  EXPECT_EQ(kui::IndexOfPickValue(w, "12"), 6);
}

TYPED_TEST(PickWidget, SelectedItemOfARepeatedName) {
  auto* w = &this->widget_;
  kui::SetPickItems(w, kSuppliers);
  // The value 7 belongs only to index 2, the second "acme", and SelectPickValue matches on each
  // item's own value.
  EXPECT_TRUE(kui::SelectPickValue(w, "7"));
  EXPECT_EQ(Current(*w), 2);
  EXPECT_EQ(kui::SelectedPickName(w), "acme");
  EXPECT_EQ(kui::SelectedPickValue(w), "7");
  EXPECT_EQ(kui::SelectedPickValue(w, PickValueRule::FirstOfName), "4");
  EXPECT_EQ(kui::IndexOfPickValue(w, "7", PickValueRule::FirstOfName), -1);

  // A value not in the list clears the selection, so the earlier index 2 is gone.
  EXPECT_FALSE(kui::SelectPickValue(w, "99"));
  EXPECT_EQ(Current(*w), -1);
}

TYPED_TEST(PickWidget, RefillAndClearSelectNothing) {
  auto* w = &this->widget_;
  kui::SetPickItems(w, kSuppliers);
  // A selection made before a refill must not survive it.
  kui::SelectPickValue(w, "9");
  kui::SetPickItems(w, {"ONE=1"});
  EXPECT_EQ(Current(*w), -1);
  EXPECT_EQ(kui::PickItems(w), QStringList({"ONE=1"}));
  kui::ClearPickItems(w);
  EXPECT_EQ(Count(*w), 0);
  EXPECT_EQ(kui::SelectedPickValue(w), "");
}

TEST(PickCombo, FillEmitsNoChangeButSelectingDoes) {
  QComboBox box;
  int changes = 0;
  // Counts each currentIndexChanged, to show that fills stay silent and one selection emits once.
  QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++changes; });
  kui::SetPickItems(&box, kSuppliers);
  kui::AddPickItem(&box, "CORK=12");
  EXPECT_EQ(changes, 0);
  kui::SelectPickValue(&box, "9");
  EXPECT_EQ(changes, 1);
}

// A fill makes the rows addItem makes, and an editable box completes from them.
TEST(PickCombo, FilledRowsAreTheRowsAddItemMakes) {
  QComboBox filled, added;
  filled.setEditable(true);
  kui::SetPickItems(&filled, kSuppliers);
  // Builds a second box by plain addItem, with data only when the text holds "=", as the reference
  // the fill must equal.
  for (const QString& item : kSuppliers) {
    const qsizetype eq = item.lastIndexOf('=');
    added.addItem(item.left(eq), eq < 0 ? QVariant() : QVariant(item.mid(eq + 1)));
  }
  ASSERT_EQ(filled.count(), added.count());
  for (int i = 0; i < added.count(); ++i) {
    EXPECT_EQ(filled.itemText(i), added.itemText(i)) << i;
    EXPECT_EQ(filled.itemData(i), added.itemData(i)) << i;
    // The item flags must match too, so filled rows behave like added ones when picked or edited.
    EXPECT_EQ(filled.model()->flags(filled.model()->index(i, 0)), added.model()->flags(added.model()->index(i, 0)));
  }
  EXPECT_EQ(filled.model()->columnCount(), 1);
  // The completer works on the shown names, and only "BOLT" starts with "BO".
  filled.completer()->setCompletionPrefix("BO");
  EXPECT_EQ(filled.completer()->completionCount(), 1);
  EXPECT_EQ(filled.completer()->currentCompletion(), "BOLT");
}

TYPED_TEST(PickWidget, LookUpsByNameValueAndNumberFollowEveryChange) {
  auto* w = &this->widget_;
  kui::SetPickItems(w, {"ACME=4", "EQ=UALS=80", "acme=7", "NONUMBER=x"});
  EXPECT_EQ(kui::IndexOfPickName(w, "eq=uals"), 1);
  EXPECT_EQ(kui::IndexOfPickName(w, "Acme"), 0);
  // With case-sensitive matching, "ACME" at index 0 no longer matches, so the lowercase one at
  // index 2 is found.
  EXPECT_EQ(kui::IndexOfPickName(w, "acme", Qt::CaseSensitive), 2);
  EXPECT_EQ(kui::IndexOfPickName(w, "NONE"), -1);
  EXPECT_EQ(kui::IndexOfPickValue(w, "80"), 1);
  EXPECT_EQ(kui::PickValueAt(w, 2, PickValueRule::FirstOfName), "4");
  EXPECT_EQ(kui::IndexOfPickValue(w, "4", PickValueRule::FirstOfName), 0);

  // The look-ups see items added, renamed and removed after them.
  kui::AddPickItem(w, "CORK=12");
  EXPECT_EQ(kui::IndexOfPickName(w, "CORK"), 4);
  EXPECT_EQ(kui::IndexOfPickValue(w, "12"), 4);
  // Only the combo box has IndexOfPickNumber, so those checks sit in this branch.
  if constexpr (std::is_same_v<TypeParam, QComboBox>) {
    w->setItemText(0, "BOLT");
    // The items at this point are BOLT=4, EQ=UALS=80, acme=7, NONUMBER=x and CORK=12; "x" reads as
    // 0, so the number 0 finds index 3.
    EXPECT_EQ(kui::IndexOfPickNumber(w, 12), 4);
    EXPECT_EQ(kui::IndexOfPickNumber(w, 0), 3) << "a value that is no number reads 0";
    // Both branches rename row 0 and remove row 1 through the widget's own API, past the helpers,
    // so the next look-ups must see the changed items.
    w->removeItem(1);
  } else {
    w->item(0)->setText("BOLT");
    delete w->takeItem(1);
  }
  // After the removal the items are BOLT=4, acme=7, NONUMBER=x and CORK=12.
  EXPECT_EQ(kui::IndexOfPickName(w, "BOLT"), 0);
  EXPECT_EQ(kui::IndexOfPickName(w, "ACME"), 1) << "acme is the first of its name now";
  EXPECT_EQ(kui::IndexOfPickValue(w, "80"), -1);
  EXPECT_EQ(kui::IndexOfPickValue(w, "12"), 3);
  // A refill replaces every item, so names from before it are gone.
  kui::SetPickItems(w, {"ONE=1"});
  EXPECT_EQ(kui::IndexOfPickName(w, "CORK"), -1);
  EXPECT_EQ(kui::IndexOfPickValue(w, "1"), 0);
}

TEST(PickCombo, PlainTextItemsReadAsPickItems) {
  QComboBox box;
  // Plain addItems stores no value data, so the helpers parse the shown text.
  box.addItems({"ACME=4", "BOLT=9", "EQ=UALS=80"});
  box.setCurrentIndex(1);
  EXPECT_EQ(kui::SelectedPickName(&box), "BOLT");
  EXPECT_EQ(kui::SelectedPickValue(&box), "9");
  // The copy-departments dialog's lists show the whole text, "NAME=ID".
  box.setCurrentIndex(2);
  EXPECT_EQ(kui::SelectedPickName(&box), "EQ=UALS");
  EXPECT_EQ(kui::SelectedPickValue(&box), "80");
  EXPECT_EQ(kui::IndexOfPickName(&box, "EQ=UALS"), 2);
  // A null widget reads "".
  EXPECT_EQ(kui::SelectedPickName(static_cast<QComboBox*>(nullptr)), "");
}

}  // namespace
