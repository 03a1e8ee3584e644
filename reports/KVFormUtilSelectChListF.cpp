/*
 * Builds a fixed-size checklist dialog: a title label, a check list of "name=id" items, a count
 * label, Select All and Select None buttons, and OK and Cancel, all created and wired in the
 * constructor. The list shows only the name part of each item (ItemName) and paints items through
 * CheckItemDelegate, which calls back into ChListMDrawItem for the text and leaves the check box
 * to the style. Execute refreshes the captions from Title before showing, so Title and SetItems
 * come first. OK is refused while nothing is checked, and Execute is true only when the base
 * Execute is true and an item is checked.
 */
#include "KVFormUtilSelectChListF.h"

#include "DataModF.h"
#include "KuiColour.h"
#include "KvCheckListBox.h"
#include "PickItemDrawClass.h"
#include "ReportTypes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitleHeight = 68;
constexpr int kTitleFontPixels = 29;
constexpr int kListFontPixels = 19;
constexpr int kListWidth = 451;
constexpr int kListHeight = 416;

// Every font of the dialog goes through here, so the family is named in one place.
QFont Verdana(int pixels, bool bold = false) { return kr::PixelFont("Verdana", pixels, bold); }

// The list's items: the check box as the list draws it, the rest of the item
// by the dialog (ChListMDrawItem).
class CheckItemDelegate : public QStyledItemDelegate {
 public:
  explicit CheckItemDelegate(TKVFormUtilSelectChList* form) : QStyledItemDelegate(form), form_(form) {}

  // Paints in two passes: first the background and the name, inside save/restore so
  // ChListMDrawItem cannot leave pen or font changes behind, then the check indicator on top. opt
  // carries the item's check state after initStyleOption; option is the raw one.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : nullptr;
    // Without a style there is no indicator, so a zero-size rect at the item's top-left stands in.
    // Its right() is left - 1, so the name then starts at the item's own left edge: left 10 gives
    // right 9 and setLeft(10).
    const QRect check = style ? style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view)
                              : QRect(option.rect.topLeft(), QSize(0, 0));
    p->save();
    p->fillRect(option.rect, option.palette.base());
    QStyleOptionViewItem rest = option;
    // The name starts one pixel past the check box's right edge.
    rest.rect.setLeft(check.right() + 1);
    form_->ChListMDrawItem(*p, rest, index.row());
    p->restore();
    // With no style nothing draws the box, and the item shows only its name.
    if (!style) return;
    QStyleOptionViewItem box = opt;
    box.rect = check;
    // Both On and Off bits are cleared and exactly one is set from checkState, so a partially
    // checked item is drawn as unchecked.
    box.state &= ~(QStyle::State_On | QStyle::State_Off);
    box.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, p, view);
  }

 private:
  TKVFormUtilSelectChList* form_;
};

QToolButton* FlatButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setAutoRaise(true);
  b->setFont(Verdana(kListFontPixels));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

// Builds the widgets from top to bottom and fixes the window at kClientWidth by kClientHeight. The
// close and help buttons are taken off the title bar.
TKVFormUtilSelectChList::TKVFormUtilSelectChList(QWidget* owner) : kui::KvDialog(owner, Border::Fixed) {
  setObjectName("KVFormUtilSelectChList");
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  kui::PaintBackground(this, kui::BgrColour(kFormColour));

  PanelTitle = new QLabel(this);
  PanelTitle->setObjectName("PanelTitle");
  PanelTitle->setFixedHeight(kTitleHeight);
  PanelTitle->setAlignment(Qt::AlignCenter);
  PanelTitle->setFont(Verdana(kTitleFontPixels, true));
  kui::PaintBackground(PanelTitle, Qt::white);

  ChListM = new kui::KvCheckListBox(this);
  ChListM->setObjectName("ChListM");
  ChListM->setFont(Verdana(kListFontPixels));
  ChListM->setFixedSize(kListWidth, kListHeight);
  ChListM->SetItemHeight(kItemHeight);
  // The list displays ItemName of each item, so the "=id" part stays in the stored text but out of
  // view.
  ChListM->SetDisplayText(&TKVFormUtilSelectChList::ItemName);
  ChListM->setItemDelegate(new CheckItemDelegate(this));

  PanelFound = new QLabel(this);
  PanelFound->setObjectName("PanelFound");
  PanelFound->setFixedWidth(kListWidth);
  PanelFound->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  PanelFound->setFont(Verdana(kListFontPixels));
  PanelFound->setIndent(6);
  PanelFound->setMinimumHeight(30);
  kui::PaintBackground(PanelFound, kui::BgrColour(kFoundColour));

  SpSelectAll = FlatButton(this, "SpSelectAll", "Select All");
  SpSelectNone = FlatButton(this, "SpSelectNone", "Select None");
  BitBtnOK = new QPushButton("OK", this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  BitBtnCancel = new QPushButton("Cancel", this);
  BitBtnCancel->setObjectName("BitBtnCancel");
  BitBtnCancel->setAutoDefault(false);
  for (QPushButton* b : {BitBtnOK, BitBtnCancel}) {
    b->setFont(Verdana(15));
    b->setMinimumSize(110, 36);
  }

  connect(SpSelectAll, &QToolButton::clicked, this, [this] { SpSelectAllClick(); });
  connect(SpSelectNone, &QToolButton::clicked, this, [this] { SpSelectNoneClick(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  // Cancel closes at once; only OK goes through the checked-items test.
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

  auto* selects = new QHBoxLayout;
  selects->addWidget(SpSelectAll);
  selects->addWidget(SpSelectNone);
  selects->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnCancel);
  auto* middle = new QVBoxLayout;
  middle->setContentsMargins(41, 12, 41, 12);
  middle->setSpacing(6);
  middle->addWidget(ChListM, 0, Qt::AlignHCenter);
  middle->addWidget(PanelFound, 0, Qt::AlignHCenter);
  middle->addLayout(selects);
  middle->addStretch(1);
  middle->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(PanelTitle);
  layout->addLayout(middle, 1);
  setFixedSize(kClientWidth, kClientHeight);
  // Centres the dialog on the owner's top-level window: the window's centre minus the dialog's own
  // centre gives the top-left corner. For a window centred at (800,450) and this 533x638 dialog
  // (centre 266,318), the corner is (534,132).
  if (owner) move(owner->window()->geometry().center() - rect().center());
}

TKVFormUtilSelectChList::~TKVFormUtilSelectChList() = default;

// Splits at the last "=" so that a name holding "=" survives: "A=B=7" gives "A=B". An item without
// "=" is all name.
QString TKVFormUtilSelectChList::ItemName(const QString& item) {
  const qsizetype eq = item.lastIndexOf(u'=');
  return eq < 0 ? item : item.left(eq);
}

// "A=B=7" gives "7"; "abc=" and "abc" both give an empty string.
QString TKVFormUtilSelectChList::ItemId(const QString& item) {
  const qsizetype eq = item.lastIndexOf(u'=');
  return eq < 0 ? QString() : item.mid(eq + 1);
}

void TKVFormUtilSelectChList::SetItems(const QStringList& items) { ChListM->SetItems(items); }

QString TKVFormUtilSelectChList::SelectOneMessage() const {
  // "Select Supplier" asks for a supplier.
  const QString select = QStringLiteral("Select ");
  // "Select Supplier" becomes mid(7) "Supplier", then "supplier". A title that does not start with
  // exactly "Select " (case-sensitive), or has nothing after it, falls back to "entry".
  const QString kind = Title.startsWith(select) ? Title.mid(select.size()).trimmed().toLower() : QString();
  return "Please select at least one " + (kind.isEmpty() ? QStringLiteral("entry") : kind) + ".";
}

void TKVFormUtilSelectChList::BitBtnOKClick() {
  // Nothing ticked runs nothing: the dialog stays and says what to tick.
  if (CountChecked() == 0) {
    // Without DMDB the refusal shows no message, but focus still returns to the list and the
    // dialog stays open.
    if (DMDB) DMDB->ShowMessage(SelectOneMessage());
    ChListM->setFocus();
    return;
  }
  SetModalResult(mrOk);
}

bool TKVFormUtilSelectChList::Execute() {
  UpdateCaptions();
  // The && stops at a false base result, so the checked count is only read after the dialog closed
  // that way.
  return kui::KvDialog::Execute() && CountChecked() > 0;
}

void TKVFormUtilSelectChList::UpdateCaptions() {
  setWindowTitle(Title);
  PanelTitle->setText(Title);
  // Counts all items, not the checked ones. The text follows a later SetItems only when
  // UpdateCaptions runs again.
  PanelFound->setText("Found " + QString::number(ChListM->Count()));
}

void TKVFormUtilSelectChList::GetCheckedItems(QStringList* items) const {
  // A null pointer is ignored; otherwise the target is overwritten, not appended to.
  if (!items) return;
  *items = ChListM->CheckedItems();
}

int TKVFormUtilSelectChList::CountChecked() const { return ChListM->CheckedCount(); }

void TKVFormUtilSelectChList::CheckAll(bool checked) { ChListM->CheckAll(checked); }

void TKVFormUtilSelectChList::ChListMDrawItem(QPainter& p, const QStyleOptionViewItem& option, int index) {
  // Draws the name only, inside the rect the delegate passed (already to the right of the check
  // box), with the offset {4, 2} handed to TPickItemDrawClass::Draw.
  TPickItemDrawClass::Draw(p, option, ChListM->font(), ItemName(ChListM->Item(index)), {4, 2});
}
