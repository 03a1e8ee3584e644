/*
 * Builds and runs the style picker dialog: a search box with its button, an advanced search
 * button, a check list of styles with a found count, select all and none, and OK and Cancel. Both
 * searches build a statement over PRODUCTS grouped and ordered by STYLE and hand it to RunSearch.
 * RunSearch runs it on DMDB's DBQueryRemote1, refills the list through FillFromQuery only after a
 * successful read, and shows a failure or a no-rows message once the busy guard has ended. OK
 * refuses to close while nothing is ticked, and Execute also requires a tick after the modal
 * result. A picker made for the Listing use registers itself in FormStylesList, and its destructor
 * clears that pointer only if it still points at it.
 */
#include "StylesListForm.h"

#include "AdvancedSearchForm.h"
#include "DataModF.h"
#include "KvBusyGuard.h"
#include "KvCheckListBox.h"
#include "KvColour.h"
#include "KvEdit.h"
#include "KvFocusColour.h"
#include "KuiGuard.h"
#include "Kvutilsclass.h"
#include "MessageFrame.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Set by the constructor of a Listing picker and cleared by that picker's destructor; a Broken
// picker never touches it.
TFormStylesList* FormStylesList = nullptr;

namespace {

// The dialog has a fixed size, and the white title strip is kTitleHeight tall above the body.
constexpr int kWidth = 560;
constexpr int kHeight = 660;
constexpr int kTitleHeight = 56;

// Every button of the dialog is made here, so all of them share one font and minimum height and
// none reacts to Enter.
QPushButton* Button(QWidget* parent, const QString& caption, const char* name) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFont(kvVerdana(13));
  b->setMinimumHeight(32);
  // Enter belongs to the search box: no button presses itself on it.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

}  // namespace

// The use only selects object names; the widgets, layout and handlers are the same for both uses.
TFormStylesList::TFormStylesList(QWidget* parent, TUse use) : kui::KvDialog(parent, Border::Fixed), use_(use) {
  const bool broken = use == TUse::Broken;
  setObjectName("FormStylesList");
  setWindowTitle("Styles List:");
  setFixedSize(kWidth, kHeight);
  kui::PaintBackground(this, kvColour(kFormColour));

  auto* title = new QWidget(this);
  title->setObjectName("PanelTop");
  title->setFixedHeight(kTitleHeight);
  kui::PaintBackground(title, Qt::white);
  PanelTitle = new QLabel("Styles List", title);
  PanelTitle->setObjectName("PanelTitle");
  PanelTitle->setFont(kvVerdana(24, true));
  auto* titleRow = new QHBoxLayout(title);
  titleRow->setContentsMargins(16, 0, 16, 0);
  titleRow->addWidget(PanelTitle);

  Edit1 = new kui::KvEdit(this);
  Edit1->setObjectName(broken ? "EditSearch" : "Edit1");
  Edit1->SetCharCase(kui::KvEdit::CharCase::Upper);
  // The box accepts no more characters than the PRODUCTS.STYLE column holds, which is
  // kStyleLength, 50.
  Edit1->SetMaxLength(kStyleLength);
  Edit1->setFont(kvVerdana(27));
  // Enter goes through Edit1KeyPress, so a real Enter and a key 13 passed in directly take the
  // same path to SpeedButton1Click.
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyPress(QChar(13)); });
  SpeedButton1 = Button(this, "Search", broken ? "SpButSearch" : "SpeedButton1");
  ButtonAdvancedSearch = Button(this, "Advanced Search", "ButtonAdvancedSearch");
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(ButtonAdvancedSearch, &QPushButton::clicked, this, [this] { ButtonAdvancedSearchClick(); });
  auto* search = new QHBoxLayout;
  search->addWidget(Edit1, 1);
  search->addWidget(SpeedButton1);

  ChListBoxStyles = new kui::KvCheckListBox(this);
  ChListBoxStyles->setObjectName(broken ? "CheckListBoxStyle" : "ChListBoxStyles");
  ChListBoxStyles->setFont(kvVerdana(19));
  ChListBoxStyles->setUniformItemSizes(true);

  LabelFound = new QLabel("Found:", this);
  LabelFound->setFont(kvVerdana(13, true));
  PanelFound = new QLabel("0", this);
  PanelFound->setObjectName("PanelFound");
  PanelFound->setFont(kvVerdana(13, true));
  PanelFound->setAlignment(Qt::AlignCenter);
  PanelFound->setMinimumWidth(90);
  PanelFound->setFrameShape(QFrame::Panel);
  kui::PaintBackground(PanelFound, kvColour(kFoundColour));
  SpButSelectAll = Button(this, "Select All", "SpButSelectAll");
  SpButSelectNone = Button(this, "De-Select All", broken ? "SpSelectNone" : "SpButSelectNone");
  connect(SpButSelectAll, &QPushButton::clicked, this, [this] { SpButSelectAllClick(); });
  connect(SpButSelectNone, &QPushButton::clicked, this, [this] { SpButSelectNoneClick(); });
  auto* found = new QHBoxLayout;
  found->addWidget(LabelFound);
  found->addWidget(PanelFound);
  found->addStretch();
  found->addWidget(SpButSelectAll);
  found->addWidget(SpButSelectNone);

  BitBtnOK = Button(this, "OK", "BitBtnOK");
  BitBtnCancel = Button(this, "Cancel", "BitBtnCancel");
  for (QPushButton* b : {BitBtnOK, BitBtnCancel}) b->setMinimumWidth(110);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { BitBtnCancelClick(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnCancel);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 12, 16, 16);
  body->setSpacing(10);
  body->addLayout(search);
  body->addWidget(ButtonAdvancedSearch, 0, Qt::AlignLeft);
  body->addWidget(ChListBoxStyles, 1);
  body->addLayout(found);
  body->addLayout(buttons);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(title);
  column->addLayout(body, 1);

  new kui::KvFocusColour(this, kui::KvFocusColour::kEditors);
  // Only the Listing use registers globally, so a Broken picker made while a Listing one exists
  // leaves FormStylesList unchanged.
  if (use_ == TUse::Listing) FormStylesList = this;
}

TFormStylesList::~TFormStylesList() {
  // The check keeps a Broken picker, or an older picker being destroyed, from clearing a pointer
  // that another picker now holds.
  if (FormStylesList == this) FormStylesList = nullptr;
}

// Gives the label passed to kui::Guarded, for example "TFormStylesList::SpeedButton1Click".
QString TFormStylesList::Where(const char* method) const {
  return QString("TFormStylesList::") + QString::fromLatin1(method);
}

void TFormStylesList::showEvent(QShowEvent* event) {
  kui::KvDialog::showEvent(event);
  FormShow();
}

// Focus goes to the search box on every show, so the user can type a code as soon as the picker
// opens.
void TFormStylesList::FormShow() { Edit1->setFocus(Qt::OtherFocusReason); }

void TFormStylesList::Edit1KeyPress(QChar key) {
  if (key == QChar(13)) SpeedButton1Click();
}

void TFormStylesList::SpeedButton1Click() {
  kui::Guarded(Where("SpeedButton1Click"), [&] {
    // The text is wrapped in % on both sides, so it matches anywhere in the code. For example, "O"
    // becomes %O% and finds NOSTOCK, O'HARA and ONE. GROUP BY reduces the many products of one
    // style to a single row.
    RunSearch("SELECT STYLE FROM PRODUCTS WHERE STYLE LIKE " +
                  kdb::sql::Like("%" + kdb::sql::LikeEscape(Edit1->text(), kdb::sql::Wildcards::Keep) + "%") +
                  " GROUP BY STYLE ORDER BY STYLE",
              kNoStyles);
  });
}

void TFormStylesList::ButtonAdvancedSearchClick() {
  kui::Guarded(Where("ButtonAdvancedSearchClick"), [&] {
    TFormAdvancedSearch search(QApplication::activeWindow());
    // A cancelled advanced search returns before any query runs, so the list and the count stay as
    // they were.
    if (!search.Execute()) return;
    // Ordered, so the list reads the same on every engine.
    RunSearch("select style from products" + search.GetWhereClause() + " group by style order by style",
              kNoStylesAdvanced);
  });
}

void TFormStylesList::RunSearch(const QString& sql, const QString& none) {
  // SQLText keeps the statement even when the read fails.
  SQLText = sql;
  kdb::Query* query = DMDB->DBQueryRemote1;
  bool read = false;
  bool found = false;
  {
    // The busy guard lives only in this block, so it has ended before either message below is
    // shown.
    kui::KvBusyGuard busy(this, "Please wait...");
    read = DMDB->RunQuery(SQLText, query);
    if (read) {
      // The list and the count are reset only after a successful read; a failed read leaves both
      // as they were.
      ChListBoxStyles->ClearItems();
      PanelFound->setText("0");
      // When rows exist, FillFromQuery sets the count itself. With no rows, the count stays "0"
      // and the list stays empty.
      found = !query->IsEmpty();
      if (found) FillFromQuery(query);
      query->Close();
    }
  }
  // A failed search is not "nothing found": the list keeps what it showed.
  if (!read)
    DMDB->ShowMessage(kSearchFailed + DMDB->LastError);
  else if (!found)
    DMDB->ShowMessage(none);
}

// The list is cleared here as well, so this method also works when called directly. The dialog is
// disabled while the list is filled.
void TFormStylesList::FillFromQuery(kdb::Query* query) {
  ChListBoxStyles->ClearItems();
  setEnabled(false);
  QStringList styles;
  styles.reserve(query->RecordCount());
  // The field is looked up once and read on each row as the cursor moves.
  kdb::Field& style = query->FieldByName("STYLE");
  for (query->First(); !query->Eof(); query->Next())
    if (!style.IsNull()) styles << style.AsString();  // a product without a style cannot be reported
  ChListBoxStyles->SetItems(styles);
  PanelFound->setText(QString::number(styles.size()));
  setEnabled(true);
}

// Ticks every item currently in the list.
void TFormStylesList::SpButSelectAllClick() { TKVUtilsClass::CheckAllItems(ChListBoxStyles, true); }

// Unticks every item currently in the list.
void TFormStylesList::SpButSelectNoneClick() { TKVUtilsClass::CheckAllItems(ChListBoxStyles, false); }

void TFormStylesList::BitBtnOKClick() {
  // Nothing ticked runs nothing: the picker stays and says what to tick.
  if (CountChecked() == 0) {
    DMDB->ShowMessage(kSelectOne);
    return;
  }
  // Reached only with at least one tick, so a modal result of mrOk always comes with a tick.
  SetModalResult(mrOk);
}

void TFormStylesList::BitBtnCancelClick() { SetModalResult(mrCancel); }

int TFormStylesList::CountChecked() const { return ChListBoxStyles->CheckedCount(); }

// Whatever `styles` held before is replaced, not appended to.
void TFormStylesList::GetSelectedStyles(QStringList& styles) const { styles = ChListBoxStyles->CheckedItems(); }

// Returns true only when the picker closed with mrOk and at least one style is still ticked.
bool TFormStylesList::Execute() { return ExecuteResult() == mrOk && CountChecked() > 0; }
