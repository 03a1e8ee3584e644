/*
 * Reads and writes pick items, strings of the form NAME=VALUE split at their last '=', both in
 * plain string lists and in combo boxes and list widgets. A filled widget shows only the name and
 * keeps the value as Qt::UserRole data; PickItems joins the two again, so a fill read back gives
 * the same strings. Look-ups on a widget go through a PickIndex object hung on the widget's model:
 * it is rebuilt on the first look-up after any model change. Fills run through QuietFill, so no
 * selection or change signal reaches the program while items are added.
 */
#include "PickList.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <type_traits>

namespace kui {

namespace {

// Covers an empty list and negative indexes, so the list-based helpers return an empty string
// rather than reading outside the list.
bool InRange(const QStringList& items, int index) { return index >= 0 && index < items.size(); }

QString NameKey(const QString& name) { return name.toCaseFolded(); }

// An item with an '=' gets a valid value even when nothing follows it ("A=" holds an empty
// string). ItemText then gives "A=" back, while "A" stays "A".
QVariant ValueData(const QString& item) {
  return item.contains(u'=') ? QVariant(PickValue(item)) : QVariant();
}

QString ItemText(const QString& shown, const QVariant& value) {
  return value.isValid() ? shown + u'=' + value.toString() : shown;
}

// Fills under one update with the widget's signals held back, then restores
// the selection the fill must not change.
template <class Widget, class Fill>
void QuietFill(Widget* w, int selectionAfter, Fill fill) {
  // The blocker lives until the function returns, so the selection restored below emits no signal
  // either.
  const QSignalBlocker block(w);
  w->setUpdatesEnabled(false);
  fill();
  // Combo boxes and list widgets name their selection setters differently; the branch is chosen at
  // compile time.
  if constexpr (std::is_same_v<Widget, QComboBox>) {
    w->setCurrentIndex(selectionAfter);
  } else {
    w->setCurrentRow(selectionAfter);
  }
  w->setUpdatesEnabled(true);
}

void Append(QComboBox* box, const QString& item) { box->addItem(PickName(item), ValueData(item)); }

// The items appended as one insertion: the box and its view hear of the rows
// once, not once per row (a list of hundreds of suppliers fills in a fifth of
// the time). Each row is the item addItem would make.
void AppendAll(QComboBox* box, const QStringList& items) {
  auto* model = qobject_cast<QStandardItemModel*>(box->model());
  // A box showing a sub-level of its model (root index set) would get the rows under the wrong
  // parent, and a model that is not a QStandardItemModel has no appendRows. Either case falls back
  // to one addItem per item.
  if (!model || box->rootModelIndex().isValid()) {
    for (const QString& item : items) Append(box, item);
    return;
  }
  QList<QStandardItem*> rows;
  rows.reserve(items.size());
  for (const QString& item : items) {
    auto* row = new QStandardItem(PickName(item));
    if (const QVariant value = ValueData(item); value.isValid()) row->setData(value, Qt::UserRole);
    rows << row;
  }
  model->invisibleRootItem()->appendRows(rows);
}

void Append(QListWidget* list, const QString& item) {
  auto* row = new QListWidgetItem(PickName(item));
  row->setData(Qt::UserRole, ValueData(item));
  list->addItem(row);
}

}  // namespace

QString PickName(const QString& item) {
  // Splits at the last '=', so "A=B=C" has the name "A=B" and the value "C". Without an '=' the
  // whole item is the name and the value is an empty string.
  const qsizetype eq = item.lastIndexOf(u'=');
  return eq < 0 ? item : item.left(eq);
}

QString PickValue(const QString& item) {
  const qsizetype eq = item.lastIndexOf(u'=');
  return eq < 0 ? QString() : item.mid(eq + 1);
}

QString PickNameAt(const QStringList& items, int index) {
  return InRange(items, index) ? PickName(items[index]) : QString();
}

int IndexOfPickName(const QStringList& items, const QString& name) {
  for (int i = 0; i < items.size(); ++i) {
    // Case-insensitive, first match wins: for {"Red=1","RED=2"} the name "red" gives 0.
    if (PickName(items[i]).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QString PickValueOfName(const QStringList& items, const QString& name) {
  const int i = IndexOfPickName(items, name);
  return i < 0 ? QString() : PickValue(items[i]);
}

QString PickValueAt(const QStringList& items, int index, PickValueRule rule) {
  if (!InRange(items, index)) return {};
  // Any other rule reads the value of the first item with the same name. For {"X=1","x=2"}, index
  // 1 gives "2" under Own and "1" otherwise.
  if (rule == PickValueRule::Own) return PickValue(items[index]);
  return PickValueOfName(items, PickName(items[index]));
}

int IndexOfPickValue(const QStringList& items, const QString& value, PickValueRule rule) {
  // The first item of each name carries the value every item of that name reads.
  QHash<QString, QString> firstOfName;
  for (int i = 0; i < items.size(); ++i) {
    const QString own = PickValue(items[i]);
    const QString key = NameKey(PickName(items[i]));
    // Only the first item of each case-folded name is recorded, so later items of that name read
    // the earlier value.
    if (!firstOfName.contains(key)) firstOfName.insert(key, own);
    const QString read = rule == PickValueRule::Own ? own : firstOfName.value(key);
    // Returns the first item whose read value matches. For {"A=1","A=2"}, the value "2" finds
    // index 1 under Own and -1 otherwise, because the second item reads "1".
    if (read == value) return i;
  }
  return -1;
}

void AddPickItem(QComboBox* box, const QString& item) {
  // The box keeps the selection it had before the item was appended.
  if (box) QuietFill(box, box->currentIndex(), [&] { Append(box, item); });
}

void AddPickItem(QListWidget* list, const QString& item) {
  if (list) QuietFill(list, list->currentRow(), [&] { Append(list, item); });
}

void SetPickItems(QComboBox* box, const QStringList& items) {
  if (!box) return;
  // A full refill leaves nothing selected (-1), whatever was selected before.
  QuietFill(box, -1, [&] {
    box->clear();
    AppendAll(box, items);
  });
}

void SetPickItems(QListWidget* list, const QStringList& items) {
  if (!list) return;
  QuietFill(list, -1, [&] {
    list->clear();
    for (const QString& item : items) Append(list, item);
  });
}

void ClearPickItems(QComboBox* box) { SetPickItems(box, {}); }
void ClearPickItems(QListWidget* list) { SetPickItems(list, {}); }

QStringList PickItems(const QComboBox* box) {
  QStringList items;
  if (!box) return items;
  for (int i = 0; i < box->count(); ++i) items << ItemText(box->itemText(i), box->itemData(i));
  return items;
}

QStringList PickItems(const QListWidget* list) {
  QStringList items;
  if (!list) return items;
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem* row = list->item(i);
    items << ItemText(row->text(), row->data(Qt::UserRole));
  }
  return items;
}

// ---- one item, and the look-up index

namespace {

int CountOf(const QComboBox* box) { return box->count(); }
int CountOf(const QListWidget* list) { return list->count(); }
QString ShownAt(const QComboBox* box, int i) { return box->itemText(i); }
QString ShownAt(const QListWidget* list, int i) { return list->item(i)->text(); }
QVariant DataAt(const QComboBox* box, int i) { return box->itemData(i); }
QVariant DataAt(const QListWidget* list, int i) { return list->item(i)->data(Qt::UserRole); }

template <class W>
bool InRange(const W* w, int index) {
  return w && index >= 0 && index < CountOf(w);
}

// An item filled as a pick item shows its name and keeps its value; one
// added as plain text is its "NAME=ID" text.
template <class W>
QString OwnName(const W* w, int i) {
  const QString shown = ShownAt(w, i);
  // Valid data marks an item filled here, so its shown text is the whole name even if it contains
  // '='. Otherwise the shown text is parsed as NAME=VALUE.
  return DataAt(w, i).isValid() ? shown : PickName(shown);
}

template <class W>
QString OwnValue(const W* w, int i) {
  const QVariant value = DataAt(w, i);
  return value.isValid() ? value.toString() : PickValue(ShownAt(w, i));
}

// The first index of each name and value of a widget's items, kept with its
// model and made again on the first look-up after the items changed.
class PickIndex : public QObject {
 public:
  // Made a child of the model, so it is deleted with the model and is found again by Of.
  explicit PickIndex(QAbstractItemModel* model) : QObject(model) {
    // Any insertion, removal, move, data change, reset or layout change marks the index out of
    // date. It is rebuilt lazily on the next look-up rather than at once.
    const auto stale = [this] { stale_ = true; };
    connect(model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(model, &QAbstractItemModel::rowsMoved, this, stale);
    connect(model, &QAbstractItemModel::dataChanged, this, stale);
    connect(model, &QAbstractItemModel::modelReset, this, stale);
    connect(model, &QAbstractItemModel::layoutChanged, this, stale);
  }

  template <class W>
  static PickIndex& Of(const W* w) {
    QAbstractItemModel* model = w->model();
    // Finds at most one index per model, as a direct child. A new one starts stale, so the lines
    // below build it on first use.
    auto* index = model->findChild<PickIndex*>(QString(), Qt::FindDirectChildrenOnly);
    if (!index) index = new PickIndex(model);
    if (index->stale_) index->Build(w);
    return *index;
  }

  QHash<QString, int> byName;        // exact
  QHash<QString, int> byFoldedName;  // ignoring case
  QHash<QString, int> byValue;       // own value
  QHash<QString, int> byNameValue;   // value of the first item of the name
  QHash<qint64, int> byNumber;       // own value as a whole number
  QStringList values;                // own value of each item

 private:
  bool stale_ = true;

  template <class W>
  void Build(const W* w) {
    byName.clear();
    byFoldedName.clear();
    byValue.clear();
    byNameValue.clear();
    byNumber.clear();
    values.clear();
    const int n = CountOf(w);
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
      const QString name = OwnName(w, i);
      const QString value = OwnValue(w, i);
      values << value;
      // value(key, i) returns the stored index when the key is already present and i when it is
      // not. Inserting that back keeps the first index, so duplicates never replace it.
      byName.insert(name, byName.value(name, i));  // each keeps its first index
      const QString key = NameKey(name);
      const int first = byFoldedName.value(key, i);
      byFoldedName.insert(key, first);
      // Keyed by the value of the first item of the name. With {"A=1","a=2","B=3"}, "1" maps to 0
      // and "3" to 2, and "2" is absent, matching the list-based rule.
      byNameValue.insert(values[first], byNameValue.value(values[first], i));
      byValue.insert(value, byValue.value(value, i));
      // Every item whose value is no number is stored under 0. A look-up of 0 therefore finds the
      // first such item, unless an earlier item's value is 0.
      const qint64 number = value.toLongLong();  // 0 when it is no number
      byNumber.insert(number, byNumber.value(number, i));
    }
    stale_ = false;
  }
};

template <class W>
QString NameAt(const W* w, int index) {
  return InRange(w, index) ? OwnName(w, index) : QString();
}

template <class W>
QString ValueAt(const W* w, int index, PickValueRule rule) {
  if (!InRange(w, index)) return {};
  if (rule == PickValueRule::Own) return OwnValue(w, index);
  const PickIndex& x = PickIndex::Of(w);
  // The folded name is always present after Build, so the index itself is only a fallback. The
  // result is the value of the first item of that name.
  return x.values.value(x.byFoldedName.value(NameKey(OwnName(w, index)), index));
}

template <class W>
int IndexOfValue(const W* w, const QString& value, PickValueRule rule) {
  if (!w) return -1;
  const PickIndex& x = PickIndex::Of(w);
  return (rule == PickValueRule::Own ? x.byValue : x.byNameValue).value(value, -1);
}

template <class W>
int IndexOfName(const W* w, const QString& name, Qt::CaseSensitivity cs) {
  if (!w) return -1;
  const PickIndex& x = PickIndex::Of(w);
  // A case-sensitive look-up uses the exact names; any other uses case-folded keys.
  return cs == Qt::CaseSensitive ? x.byName.value(name, -1) : x.byFoldedName.value(NameKey(name), -1);
}

}  // namespace

QString PickNameAt(const QComboBox* box, int index) { return NameAt(box, index); }
QString PickNameAt(const QListWidget* list, int index) { return NameAt(list, index); }

QString PickValueAt(const QComboBox* box, int index, PickValueRule rule) { return ValueAt(box, index, rule); }
QString PickValueAt(const QListWidget* list, int index, PickValueRule rule) { return ValueAt(list, index, rule); }

int IndexOfPickValue(const QComboBox* box, const QString& value, PickValueRule rule) {
  return IndexOfValue(box, value, rule);
}
int IndexOfPickValue(const QListWidget* list, const QString& value, PickValueRule rule) {
  return IndexOfValue(list, value, rule);
}

int IndexOfPickName(const QComboBox* box, const QString& name, Qt::CaseSensitivity cs) {
  return IndexOfName(box, name, cs);
}
int IndexOfPickName(const QListWidget* list, const QString& name, Qt::CaseSensitivity cs) {
  return IndexOfName(list, name, cs);
}

int IndexOfPickNumber(const QComboBox* box, qint64 id) {
  return box ? PickIndex::Of(box).byNumber.value(id, -1) : -1;
}

// No selection (index -1) fails the range check and gives an empty name.
QString SelectedPickName(const QComboBox* box) { return box ? PickNameAt(box, box->currentIndex()) : QString(); }
QString SelectedPickName(const QListWidget* list) {
  return list ? PickNameAt(list, list->currentRow()) : QString();
}

QString SelectedPickValue(const QComboBox* box, PickValueRule rule) {
  return box ? PickValueAt(box, box->currentIndex(), rule) : QString();
}
QString SelectedPickValue(const QListWidget* list, PickValueRule rule) {
  return list ? PickValueAt(list, list->currentRow(), rule) : QString();
}

bool SelectPickValue(QComboBox* box, const QString& value) {
  if (!box) return false;
  const int i = IndexOfPickValue(box, value);
  // An unknown value gives -1, which clears the selection and returns false. The change is not
  // silenced, so the widget's signals fire.
  box->setCurrentIndex(i);
  return i >= 0;
}

bool SelectPickValue(QListWidget* list, const QString& value) {
  if (!list) return false;
  const int i = IndexOfPickValue(list, value);
  list->setCurrentRow(i);
  return i >= 0;
}

}  // namespace kui
