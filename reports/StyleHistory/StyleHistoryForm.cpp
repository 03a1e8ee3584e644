// TFormStyleHistoryF: layout, start-up, handlers and the pop-up menu.
#include "StyleHistoryForm.h"

#include "DataModF.h"
#include "FormSearchResF.h"
#include "KvBusyGuard.h"
#include "KvColour.h"
#include "KvEdit.h"
#include "KVExportClass.h"
#include "KvFocusColour.h"
#include "KvStringGrid.h"
#include "MessageFrame.h"
#include "PickItemDrawClass.h"
#include "PickList.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pixel sizes for the Verdana font: the title strip uses the larger size, and every label, button,
// combo and date box built here uses the smaller one.
constexpr int kTitlePixels = 29;
constexpr int kControlPixels = 15;
constexpr int kRootLength = 16;   // PRODUCTS.ROOT_PLU
constexpr int kStyleLength = 50;  // PRODUCTS.STYLE
constexpr int kSelectorWidth = 200;  // the colour and branch selectors

// Makes a label in the control font, owned by the given parent.
QLabel* Label(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(kvVerdana(kControlPixels));
  return l;
}

// Makes a flat, auto-raised button with a bold caption, at least 32 pixels high, with a
// pointing-hand cursor and the given object name.
QToolButton* SpeedButton(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setAutoRaise(true);
  b->setFont(kvVerdana(kControlPixels, true));
  b->setMinimumHeight(32);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// An editable combo box whose typed text turns into capitals.
QComboBox* CapitalsCombo(const char* name, int maxLength, QWidget* parent) {
  // NoInsert means Enter only searches and never adds the typed text to the list. The KvEdit set
  // as the line edit forces upper case and caps the length, for example 16 characters for a root
  // PLU.
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  auto* edit = new kui::KvEdit(combo);
  edit->SetCharCase(kui::KvEdit::CharCase::Upper);
  edit->SetMaxLength(maxLength);
  combo->setLineEdit(edit);
  combo->setFont(kvVerdana(kControlPixels));
  return combo;
}

// Makes a named container whose background is painted with the kvColour of the given value.
QWidget* Panel(const char* name, quint32 colour, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  kui::PaintBackground(w, kvColour(colour));
  return w;
}

}  // namespace

TFormStyleHistoryF::TFormStyleHistoryF(QWidget* parent) : TReportFrameForm(parent) {
  setObjectName("FormStyleHistoryF");
  SQLText.clear();
  CurrentRootPLU.clear();
  CurrentStyle.clear();
  SetReportTitle(kTitle);
  PanelTop->setFont(kvVerdana(kTitlePixels, true));
  // Offset used by TPickItemDrawClass when it draws each entry of the colour selector.
  BranchItemOffset = {4, 1};

  // The report window's filter strip and grid have no part here; the branch
  // selector moves to the info panel.
  PanelFilter->layout()->removeWidget(ComboBoxBranch);
  PanelFilter->hide();
  // Hides the container of the inherited report grid, not just the grid, so it takes no room in
  // the layout.
  SGridRep->parentWidget()->hide();

  // BuildPopupMenu must follow BuildBody, because it attaches the menu to SGridStyle and
  // SGridInfo. InitialiseForm comes last, because it sets the dates, panels and splitter handle
  // built here.
  BuildSearchPanel();
  BuildBody();
  BuildPopupMenu();
  new kui::KvFocusColour(this, kui::KvFocusColour::kGrey);
  InitialiseForm();
}

TFormStyleHistoryF::~TFormStyleHistoryF() = default;

// ----- layout -------------------------------------------------------------------------------

void TFormStyleHistoryF::BuildSearchPanel() {
  // A fixed vertical policy keeps the search strip at its own height while the body takes the
  // rest.
  PanelSearch = Panel("PanelSearch", kSearchColour, this);
  PanelSearch->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  ComboBoxRoot = CapitalsCombo("ComboBoxRoot", kRootLength, PanelSearch);
  ComboBoxRoot->setMinimumWidth(170);
  ComboBoxStyle = CapitalsCombo("ComboBoxStyle", kStyleLength, PanelSearch);
  ComboBoxStyle->setMinimumWidth(240);
  SpButSearch = SpeedButton("Search", "SpButSearch", PanelSearch);
  SpButAdvSearch = SpeedButton("Advanced Search", "SpButAdvSearch", PanelSearch);
  // With the form as context, these connections end when the form is destroyed.
  connect(SpButSearch, &QToolButton::clicked, this, [this] { SpButSearchClick(); });
  connect(SpButAdvSearch, &QToolButton::clicked, this, [this] { SpButAdvSearchClick(); });
  // Enter in either box searches, as "Search" does.
  for (QComboBox* box : {ComboBoxRoot, ComboBoxStyle})
    connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this] { SpButSearchClick(); });

  auto* row = new QHBoxLayout(PanelSearch);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  row->addWidget(Label("Root PLU", PanelSearch));
  row->addWidget(ComboBoxRoot);
  row->addSpacing(12);
  row->addWidget(Label("Style", PanelSearch));
  row->addWidget(ComboBoxStyle);
  row->addSpacing(12);
  row->addWidget(SpButSearch);
  row->addWidget(SpButAdvSearch);
  row->addStretch();
  AddBottomBar(PanelSearch);
}

void TFormStyleHistoryF::BuildBody() {
  // Panels cannot be collapsed to nothing. A stretch factor of 1 on the info panel sends extra
  // width to it rather than to the style panel.
  SplitterBody = new QSplitter(Qt::Horizontal, this);
  SplitterBody->setObjectName("SplitterBody");
  SplitterBody->setChildrenCollapsible(false);
  SplitterBody->addWidget(BuildStylePanel());
  SplitterBody->addWidget(BuildInfoPanel());
  SplitterBody->setStretchFactor(1, 1);
  SplitterBody->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  AddBottomBar(SplitterBody);
}

QWidget* TFormStyleHistoryF::BuildStylePanel() {
  PanelLeftStyle = Panel("PanelLeftStyle", 0xFFFFFF, this);
  SGridStyle = new kui::KvStringGrid(PanelLeftStyle);
  SGridStyle->setObjectName("SGridStyle");
  // The wrapper is built only after the grid it works on exists.
  style_ = TStyleGridClass(SGridStyle);
  // With default drawing off, every cell is painted by SGridStyleDrawCell through OnDrawCell.
  SGridStyle->SetDefaultDrawing(false);
  SGridStyle->OnDrawCell = [this](kui::KvStringGrid&, QPainter& p, int col, int row, const QRect& rect,
                                  kui::KvGridDrawState state) {
    SGridStyleDrawCell(p, col, row, rect, state);
  };
  // Events on the grid's viewport reach this form's event filter first.
  SGridStyle->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(PanelLeftStyle);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SGridStyle);
  // Room for the labels and two colours (more scroll, or the splitter
  // widens the panel), so that the movements beside it keep their room on a
  // screen of 1024 pixels.
  PanelLeftStyle->resize(TStyleGridClass::kLabelWidth + 2 * TStyleGridClass::kColourWidth + 24, 600);
  return PanelLeftStyle;
}

QWidget* TFormStyleHistoryF::BuildInfoPanel() {
  PanelInfo = Panel("PanelInfo", 0xFFFFFF, this);

  PanelInfoFilterTop = Panel("PanelInfoFilterTop", 0xFFFFFF, PanelInfo);
  ComboByColour = new QComboBox(PanelInfoFilterTop);
  ComboByColour->setObjectName("ComboByColour");
  // The colour selector copies the branch selector's font, so the two look alike.
  ComboByColour->setFont(ComboBoxBranch->font());
  ComboByColour->setMinimumWidth(kSelectorWidth);
  // Each colour entry is drawn by TPickItemDrawClass from the name at its index, shifted by
  // BranchItemOffset.
  OwnerDrawItems(ComboByColour, [this](QPainter& p, const QStyleOptionViewItem& option, int index) {
    TPickItemDrawClass::Draw(p, option, ComboByColour->font(), kui::PickNameAt(ComboByColour, index),
                             BranchItemOffset);
  });
  // Re-parents the inherited branch selector into this strip. The constructor has already taken it
  // out of the hidden filter strip's layout.
  ComboBoxBranch->setParent(PanelInfoFilterTop);
  ComboBoxBranch->setMinimumWidth(kSelectorWidth);
  auto* top = new QHBoxLayout(PanelInfoFilterTop);
  top->setContentsMargins(8, 6, 8, 6);
  top->setSpacing(8);
  top->addWidget(Label("Colour", PanelInfoFilterTop));
  top->addWidget(ComboByColour);
  top->addSpacing(12);
  top->addWidget(Label("Branch", PanelInfoFilterTop));
  top->addWidget(ComboBoxBranch);
  top->addStretch();
  // A change of either colour or branch runs the same handler, which always re-reads the chosen
  // colour before loading the history.
  for (QComboBox* combo : {ComboByColour, ComboBoxBranch})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { ComboBoxBranchChange(); });

  SGridInfo = new kui::KvStringGrid(PanelInfo);
  SGridInfo->setObjectName("SGridInfo");
  SGridInfo->SetDefaultDrawing(false);
  SGridInfo->OnDrawCell = [this](kui::KvStringGrid&, QPainter& p, int col, int row, const QRect& rect,
                                 kui::KvGridDrawState state) { SGridInfoDrawCell(p, col, row, rect, state); };
  SGridInfo->viewport()->installEventFilter(this);
  info_ = TInfoGridClass(SGridInfo);

  PanelInfoFilterBottom = Panel("PanelInfoFilterBottom", 0xFFFFFF, PanelInfo);
  DTPickStart = new QDateEdit(PanelInfoFilterBottom);
  DTPickStart->setObjectName("DTPickStart");
  DTPickEnd = new QDateEdit(PanelInfoFilterBottom);
  DTPickEnd->setObjectName("DTPickEnd");
  // Both dates open a calendar and show day, month and year, for example 05/03/2024.
  for (QDateEdit* d : {DTPickStart, DTPickEnd}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setFont(kvVerdana(kControlPixels));
  }
  SpButViewSales = SpeedButton("Refresh", "SpButViewSales", PanelInfoFilterBottom);
  connect(SpButViewSales, &QToolButton::clicked, this, [this] { SpButViewSalesClick(); });
  auto* bottom = new QHBoxLayout(PanelInfoFilterBottom);
  bottom->setContentsMargins(8, 6, 8, 6);
  bottom->setSpacing(8);
  bottom->addWidget(Label("Start Date", PanelInfoFilterBottom));
  bottom->addWidget(DTPickStart);
  bottom->addSpacing(12);
  bottom->addWidget(Label("End Date", PanelInfoFilterBottom));
  bottom->addWidget(DTPickEnd);
  bottom->addSpacing(12);
  bottom->addWidget(SpButViewSales);
  bottom->addStretch();

  // The info grid gets stretch 1, so it takes all extra height between the two filter strips.
  auto* column = new QVBoxLayout(PanelInfo);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(PanelInfoFilterTop);
  column->addWidget(SGridInfo, 1);
  column->addWidget(PanelInfoFilterBottom);
  return PanelInfo;
}

void TFormStyleHistoryF::BuildPopupMenu() {
  // One menu serves both grids. The "Colour" action is disabled, so it acts only as a title whose
  // text PopupMenuExportPopup sets each time the menu opens.
  PopupMenuExport = new QMenu(this);
  PopupMenuExport->setObjectName("PopupMenuExport");
  PPMExport = PopupMenuExport->addAction("Export...");
  PopupMenuExport->addSeparator();
  PPMColourName = PopupMenuExport->addAction("Colour");
  PPMColourName->setEnabled(false);
  PPMViewHistory = PopupMenuExport->addAction("View History");
  // aboutToShow fires before the menu appears, so the title is updated in time.
  connect(PopupMenuExport, &QMenu::aboutToShow, this, [this] { PopupMenuExportPopup(); });
  connect(PPMExport, &QAction::triggered, this, [this] { PPMExportClick(); });
  connect(PPMViewHistory, &QAction::triggered, this, [this] { PPMViewHistoryClick(); });
  SGridStyle->SetContextMenu(PopupMenuExport);
  SGridInfo->SetContextMenu(PopupMenuExport);
}

void TFormStyleHistoryF::InitialiseForm() {
  ResetStyleGrid();
  ResetInfoGrid();
  // Uses the database clock when a data module exists, otherwise the local clock. For example,
  // today 2024-03-05 gives a start of 01/03/2024 and an end of 05/03/2024.
  const QDate today = (DMDB ? DMDB->Now() : QDateTime::currentDateTime()).date();
  DTPickStart->setDate(QDate(today.year(), today.month(), 1));
  DTPickEnd->setDate(today);
  kui::PaintBackground(PanelLeftStyle, Qt::white);
  // The info panel stays hidden and its splitter handle disabled while no style is open.
  PanelInfo->hide();
  kui::PaintBackground(PanelInfo, Qt::white);
  SplitterBody->handle(1)->setEnabled(false);
  // Fixes the minimum at the width given by BuildStylePanel, so the splitter cannot squeeze the
  // style panel below it.
  PanelLeftStyle->setMinimumWidth(PanelLeftStyle->width());
}

// False when there is no data module or no setup.
bool TFormStyleHistoryF::LocalMode() const { return DMDB && DMDB->Setup && DMDB->Setup->LocalMode; }

// ----- start-up -----------------------------------------------------------------------------

void TFormStyleHistoryF::LoadLists() {
  LoadBranches();
  // Failures noted while loading the branches are shown together in one message.
  ReportFailures();
  // Ready for the first search: what is typed goes into the style.
  ComboBoxStyle->setFocus();
}

// ----- wait window ---------------------------------------------------------------------------

TFormStyleHistoryF::TWaitStep::TWaitStep(TFormStyleHistoryF& form, const QString& text) : form_(form) {
  // A nested step reuses the outer wait window and only changes its text. Only the outermost step
  // creates a window and records it in busy_.
  if (form_.busy_) {
    form_.busy_->SetMessage(text);
    return;
  }
  own_.emplace(&form_, text);
  form_.busy_ = &*own_;
}

TFormStyleHistoryF::TWaitStep::~TWaitStep() {
  // Only the step that owns the window clears busy_. The window itself is destroyed with own_
  // after this body runs.
  if (own_) form_.busy_ = nullptr;
}

// ----- failures -----------------------------------------------------------------------------

void TFormStyleHistoryF::NoteFailure(const QString& what) {
  // Each failure pairs the given description with the data module's last error, or with an empty
  // text when there is no data module.
  failures_ << what + ":\n" + (DMDB ? DMDB->LastError : QString());
}

void TFormStyleHistoryF::ReportFailures() {
  // The list is emptied before showing, so each failure is shown once. With no data module the
  // failures are dropped unseen.
  if (failures_.isEmpty()) return;
  const QString text = failures_.join("\n\n");
  failures_.clear();
  if (DMDB) DMDB->ShowMessage(text);
}

template <class F>
void TFormStyleHistoryF::Handle(const char* method, F&& f) {
  // Any exception from f is logged under the method name and added to failures_. ReportFailures
  // runs whether or not f threw, so failures noted by NoteFailure inside f are shown too.
  try {
    f();
  } catch (const std::exception& e) {
    if (DMDB) DMDB->LogException(e, Where(method));
    failures_ << QString("The enquiry stopped with an error:\n") + TDMDB::ExceptionMessage(e);
  } catch (...) {
    if (DMDB) DMDB->LogException("Unknown exception", Where(method));
    failures_ << "The enquiry stopped with an error.";
  }
  ReportFailures();
}

// ----- handlers -------------------------------------------------------------------------------

void TFormStyleHistoryF::SpButSearchClick() {
  Handle("SpButSearchClick", [this] {
    // Surrounding spaces are ignored, so a box holding only spaces counts as empty.
    const QString rootText = ComboBoxRoot->currentText().trimmed();
    const QString styleText = ComboBoxStyle->currentText().trimmed();
    if (rootText.isEmpty() && styleText.isEmpty()) {
      DMDB->ShowMessage("Please enter a style name or Root PLU");
      ComboBoxStyle->setFocus();
      return;
    }
    // Only NotFound triggers the "No matching styles" message. When the search fails, its failure
    // is reported instead.
    TFound found = TFound::NotFound;
    {
      // One wait window for the search and the style it opens.
      TWaitStep wait(*this, "Searching for style...");
      // The wait step's scope closes before the message below, so the wait window is gone when the
      // message appears.
      found = FindStyle(rootText, styleText);
      if (found == TFound::Found) OpenStyle(CurrentStyle);
    }
    // A failed search is told by Handle.
    if (found == TFound::NotFound) DMDB->ShowMessage("No matching styles found.");
  });
}

void TFormStyleHistoryF::SpButAdvSearchClick() {
  Handle("SpButAdvSearchClick", [this] {
    // The dialog has no parent. When it is accepted, the selection's item at 1 is opened as the
    // style.
    kvrep::TFormSearchResults results(nullptr);
    if (results.Execute()) OpenStyle(results.GetSelected(1));
  });
}

void TFormStyleHistoryF::ComboBoxBranchChange() {
  Handle("ComboBoxBranchChange", [this] {
    // Whichever selector changed, the root PLU comes from the colour selector's chosen value, for
    // example "00000042", and LoadHistory uses it.
    CurrentRootPLU = kui::SelectedPickValue(ComboByColour);
    LoadHistory();
  });
}

void TFormStyleHistoryF::SpButViewSalesClick() {
  Handle("SpButViewSalesClick", [this] {
    // One wait window covers both steps. The sales row is emptied first, so figures from an
    // earlier refresh never survive a failed load.
    TWaitStep wait(*this, "Searching for sales...");
    ClearSalesBetween();
    LoadSales();
  });
}

// ----- pop-up menu ----------------------------------------------------------------------------

kui::KvStringGrid* TFormStyleHistoryF::PopupGrid() const {
  // Returns null unless a colour is loaded, the info panel is shown, and the grid that opened the
  // menu is one of this form's two grids.
  kui::KvStringGrid* grid = kui::KvStringGrid::PopupComponent(PopupMenuExport);
  if (CurrentRootPLU.isEmpty() || PanelInfo->isHidden()) return nullptr;
  return grid == SGridStyle || grid == SGridInfo ? grid : nullptr;
}

void TFormStyleHistoryF::PopupMenuExportPopup() {
  Handle("PopupMenuExportPopup", [this] {
    kui::KvStringGrid* grid = PopupGrid();
    if (!grid) return;
    // From the style grid, the title is the colour of the current column. From the info grid, it
    // is the chosen colour's name.
    PPMColourName->setText(grid == SGridStyle ? SGridStyle->Cell(SGridStyle->Col(), TStyleGridClass::srColour)
                                              : kui::SelectedPickName(ComboByColour));
  });
}

void TFormStyleHistoryF::PPMExportClick() {
  Handle("PPMExportClick", [this] {
    // The export runs only when PopupGrid accepts the grid.
    if (kui::KvStringGrid* grid = PopupGrid()) KVExportGridCommand(grid, Where("PPMExportClick"));
  });
}

void TFormStyleHistoryF::PPMViewHistoryClick() {
  Handle("PPMViewHistoryClick", [this] {
    kui::KvStringGrid* grid = PopupGrid();
    if (!grid) return;
    // From the style grid, the root PLU comes from the current column. From the info grid, it is
    // the colour currently loaded.
    const QString root =
        grid == SGridStyle ? SGridStyle->Cell(SGridStyle->Col(), TStyleGridClass::srRootPLU) : CurrentRootPLU;
    // Not waited for. An item report that is not installed beside the
    // programs is no fault of the enquiry's: nothing is shown, but the log
    // says why nothing happened.
    const QString commandLine = QString(kItemReport) + " " + root;
    // A start that returns false shows no message and is only logged under this handler.
    if (!DMDB->RunProgram(commandLine, DMDB->ExeFolder, false))
      DMDB->LogException("The item report could not be started: " + commandLine + " (in " + DMDB->ExeFolder + ")",
                         Where("PPMViewHistoryClick"));
  });
}

// ----- combo boxes ----------------------------------------------------------------------------

int TFormStyleHistoryF::AddUniqueComboItem(QComboBox* combo, const QString& text) {
  // A null combo gives -1.
  if (!combo) return -1;
  // An exact, case-sensitive match returns the existing index and adds nothing, so each text
  // appears once.
  const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found >= 0) return found;
  // The list is kept sorted: the text goes before the first item after it.
  int at = 0;
  while (at < combo->count() && QString::compare(combo->itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
  // Blocking signals stops the insert from firing currentIndexChanged and reloading history. For
  // example, inserting "DENIM" into BLACK and ECRU passes BLACK, stops at ECRU, and lands at 1.
  const QSignalBlocker quiet(combo);
  combo->insertItem(at, text);
  return at;
}
