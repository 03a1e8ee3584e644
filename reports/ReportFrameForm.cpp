/*
 * Provides the common frame of a report window: a title bar with an exit button, a filter strip
 * with a branch selector, room for report-specific options, View, Print and Export buttons, and a
 * string grid that stays hidden until a report has run. The first show connects to the database
 * and loads the branch list, or ends the program. View calls AskReportInput, then RunReport, which
 * resets the grid, builds the branch condition and calls FillReport and FinishReport under a busy
 * guard before showing the grid. Print and Export are refused while the grid is hidden. Print
 * builds a TGridReportForm from the grid, and Export hands the grid to KVExportGridCommand.
 */
#include "ReportFrameForm.h"

#include "DataModF.h"
#include "KVExportClass.h"
#include "KvBusyGuard.h"
#include "KvColour.h"
#include "KvStringGrid.h"
#include "PickItemDrawClass.h"
#include "PickList.h"
#include "Report1Form.h"
#include "WaitClass.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitleHeight = 48;
constexpr int kTitleFontPixels = 24;
constexpr int kExitSize = 48;

// Items of an owner-drawn selector are drawn by the window (ComboBoxBranchDrawItem).
class PickItemDelegate : public QStyledItemDelegate {
 public:
  // Holds the draw callback by value. Each popup row is painted entirely by it, with no default
  // drawing underneath.
  PickItemDelegate(QObject* owner, TReportFrameForm::DrawItem draw)
      : QStyledItemDelegate(owner), draw_(std::move(draw)) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    draw_(*p, option, index.row());
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Keeps the default width but gives every row kBranchItemHeight, whatever the font.
    return {QStyledItemDelegate::sizeHint(option, index).width(), TReportFrameForm::kBranchItemHeight};
  }

 private:
  TReportFrameForm::DrawItem draw_;
};

// Sizes in pixels rather than points, so text height is set in the same unit as the fixed pixel
// heights of the bars.
QFont PixelFont(int pixels, bool bold = false) {
  QFont f;
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// The exit picture: a white cross on a red disc.
QPixmap ExitPicture() {
  // A transparent square holding a disc inset 6 px on each side and two lines from 17 px in at
  // each corner. For kExitSize 48 the disc spans 6 to 42 and the lines run from 17 to 31.
  QPixmap pm(kExitSize, kExitSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kvColour(0x2828C8));
  p.drawEllipse(QRectF(6, 6, kExitSize - 12, kExitSize - 12));
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(17, 17), QPointF(kExitSize - 17, kExitSize - 17));
  p.drawLine(QPointF(kExitSize - 17, 17), QPointF(17, kExitSize - 17));
  return pm;
}

void SetBackground(QWidget* w, const QColor& colour) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, colour);
  w->setPalette(pal);
  // Without autoFillBackground the palette's Window colour is not painted behind a plain widget.
  w->setAutoFillBackground(true);
}

// Right wins when both Right and HCenter are set. Any other value, including AlignJustify or no
// horizontal flag, maps to Left.
kr::Alignment ToReportAlignment(Qt::Alignment a) {
  if (a & Qt::AlignRight) return kr::Alignment::Right;
  if (a & Qt::AlignHCenter) return kr::Alignment::Center;
  return kr::Alignment::Left;
}

}  // namespace

TReportFrameForm::TReportFrameForm(QWidget* parent)
    : kui::KvMainWindow(parent), HeaderColour(kvColour(kFixedColour)) {
  SetBackground(this, Qt::white);
  body_ = new QVBoxLayout(this);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(0);
  // The parts are added in this order, so the title bar sits above the filter strip and the grid
  // holder, stretched with factor 1, takes the remaining height.
  BuildTitleBar(body_);
  BuildFilterStrip(body_);
  BuildGrid(body_);
  SetEscapeCloses(true);
  if (DMDB) DMDB->Init();
}

TReportFrameForm::~TReportFrameForm() = default;

// ----- building the window ------------------------------------------------------------

void TReportFrameForm::BuildTitleBar(QVBoxLayout* body) {
  PanelTop = new QLabel(this);
  PanelTop->setObjectName("PanelTop");
  PanelTop->setFixedHeight(kTitleHeight);
  PanelTop->setFont(PixelFont(kTitleFontPixels, true));
  PanelTop->setIndent(12);
  SetBackground(PanelTop, Qt::white);
  // The exit button sits in a layout inside the title label, after a stretch, so it lands at the
  // label's right end while the indented title text stays on the left.
  auto* bar = new QHBoxLayout(PanelTop);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addStretch();
  ImageExit = new QToolButton(PanelTop);
  ImageExit->setObjectName("ImageExit");
  ImageExit->setAutoRaise(true);
  ImageExit->setFixedSize(kExitSize, kExitSize);
  ImageExit->setIcon(QIcon(ExitPicture()));
  ImageExit->setIconSize({kExitSize, kExitSize});
  ImageExit->setToolTip("Close");
  connect(ImageExit, &QToolButton::clicked, this, [this] { ImageExitClick(); });
  bar->addWidget(ImageExit);
  body->addWidget(PanelTop);
}

QToolButton* TReportFrameForm::FlatButton(const QString& caption) {
  auto* b = new QToolButton(PanelFilter);
  b->setText(caption);
  b->setAutoRaise(true);
  b->setFont(PixelFont(kFilterFontPixels));
  b->setMinimumHeight(36);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

void TReportFrameForm::BuildFilterStrip(QVBoxLayout* body) {
  PanelFilter = new QWidget(this);
  PanelFilter->setObjectName("PanelFilter");
  // A fixed vertical policy keeps the strip at its content height, leaving all extra height to the
  // grid.
  PanelFilter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  SetBackground(PanelFilter, Qt::white);
  auto* strip = new QHBoxLayout(PanelFilter);
  strip->setContentsMargins(12, 8, 12, 8);
  strip->setSpacing(8);

  LabelBranch = new QLabel("Branch:", PanelFilter);
  LabelBranch->setFont(PixelFont(kFilterFontPixels));
  ComboBoxBranch = new QComboBox(PanelFilter);
  ComboBoxBranch->setObjectName("ComboBoxBranch");
  ComboBoxBranch->setFont(PixelFont(kFilterFontPixels));
  ComboBoxBranch->setMinimumWidth(274);
  // Popup rows of the branch selector are painted by ComboBoxBranchDrawItem.
  OwnerDrawItems(ComboBoxBranch, [this](QPainter& p, const QStyleOptionViewItem& option, int index) {
    ComboBoxBranchDrawItem(p, option, index);
  });
  SpButClearBranch = FlatButton("Clear");
  connect(SpButClearBranch, &QToolButton::clicked, this, [this] { SpButClearBranchClick(); });
  strip->addWidget(LabelBranch);
  strip->addWidget(ComboBoxBranch);
  strip->addWidget(SpButClearBranch);

  // options_ sits between the branch controls and the stretch that pushes View, Print and Export
  // to the right; AddFilterOption fills it.
  options_ = new QHBoxLayout;
  options_->setSpacing(8);
  strip->addSpacing(16);
  strip->addLayout(options_);
  strip->addStretch();

  SpButView = FlatButton("View");
  SpButPrint = FlatButton("Print");
  SpButExport = FlatButton("Export");
  connect(SpButView, &QToolButton::clicked, this, [this] { SpButViewClick(); });
  connect(SpButPrint, &QToolButton::clicked, this, [this] { SpButPrintClick(); });
  connect(SpButExport, &QToolButton::clicked, this, [this] { SpButExportClick(); });
  for (QToolButton* b : {SpButView, SpButPrint, SpButExport}) strip->addWidget(b);
  body->addWidget(PanelFilter);
}

void TReportFrameForm::BuildGrid(QVBoxLayout* body) {
  // The holder keeps the grid's room while the grid is hidden.
  auto* holder = new QWidget(this);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  SGridRep = new kui::KvStringGrid(holder);
  SGridRep->setObjectName("SGridRep");
  SGridRep->SetFixedCols(0);
  SGridRep->SetFixedRows(1);
  SGridRep->SetFixedColour(HeaderColour);
  SGridRep->SetGridOptions(kui::KvStringGrid::kDefaultOptions | kui::KvStringGrid::goColSizing |
                           kui::KvStringGrid::goRowSelect);
  // With default drawing off, every cell, header included, is painted by SGridRepDrawCell.
  SGridRep->SetDefaultDrawing(false);
  SGridRep->OnDrawCell = [this](kui::KvStringGrid& g, QPainter& p, int col, int row,
                                const QRect& rect, kui::KvGridDrawState state) {
    SGridRepDrawCell(g, p, col, row, rect, state);
  };
  // Hidden until a report has run; ReportShown reads this flag to refuse Print and Export.
  SGridRep->hide();
  layout->addWidget(SGridRep);
  body->addWidget(holder, 1);
}

void TReportFrameForm::AddFilterOption(QWidget* widget) {
  // Reparenting to the strip makes the strip own the widget and delete it along with itself.
  widget->setParent(PanelFilter);
  options_->addWidget(widget);
}

void TReportFrameForm::AddBottomBar(QWidget* widget) {
  widget->setParent(this);
  // Appended after the grid holder, so each bottom bar goes below the grid and below any bar added
  // earlier.
  body_->addWidget(widget);
}

void TReportFrameForm::SetReportTitle(const QString& title) {
  PanelTop->setText(title);
  setWindowTitle(title);
}

// Read back from the label, so this is whatever SetReportTitle last set, and empty before that.
QString TReportFrameForm::ReportTitle() const { return PanelTop->text(); }

QString TReportFrameForm::Where(const char* method) const {
  // Uses the name of the most derived class that has its own meta-object, so a report subclass
  // with Q_OBJECT logs under its own name.
  return QString::fromLatin1(metaObject()->className()) + "::" + QString::fromLatin1(method);
}

// ----- start-up -------------------------------------------------------------------------

void TReportFrameForm::showEvent(QShowEvent* e) {
  kui::KvMainWindow::showEvent(e);
  // showEvent arrives on every show; shown_ makes start-up run only on the first one.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TReportFrameForm::FormShow() {
  try {
    // Without a database (the person is told why) or a user (the reason is
    // in the log) the program ends.
    const TDMDB::StartResult start = DMDB ? DMDB->ConnectAtStart() : TDMDB::StartResult::NoUser;
    if (start != TDMDB::StartResult::Ready) {
      // Only NoDatabase uses kStartFailedExitCode; any other result that is not Ready exits with
      // 0.
      Terminate(start == TDMDB::StartResult::NoDatabase ? TDMDB::kStartFailedExitCode : 0);
      return;
    }
    LoadLists();
    ResetGrid();
  } catch (const std::exception& e) {
    // A failure in LoadLists or ResetGrid is only logged; nothing closes the window.
    if (DMDB) DMDB->LogException(e, Where("FormShow"));
  }
}

void TReportFrameForm::Terminate(int exitCode) {
  terminated_ = true;
  exitCode_ = exitCode;
  // An OnTerminate callback replaces the close and exit entirely; terminated_ and exitCode_ are
  // still recorded first.
  if (OnTerminate) {
    OnTerminate();
    return;
  }
  // Queued: start-up runs before the application's loop, which must see the request.
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  // exitCode is captured by value because the lambda runs after Terminate has returned.
  QMetaObject::invokeMethod(qApp, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

void TReportFrameForm::LoadLists() { LoadBranches(); }

// Reached from FormShow only after a Ready start, which needs DMDB to be set.
void TReportFrameForm::LoadBranches() { DMDB->GetBranchList(ComboBoxBranch, true); }

void TReportFrameForm::ResetGrid() {
  SGridRep->hide();
  SGridRep->ClearCells();
  SGridRep->SetFixedRows(1);
  // Sets the fixed rows to one again, undoing any change a report made, and leaves two rows: the
  // header and one blank body row.
  SGridRep->SetRowCount(2);
}

// ----- handlers --------------------------------------------------------------------------

void TReportFrameForm::ImageExitClick() { close(); }

// Index -1 means no branch, which MakeBranchCondition turns into an empty condition.
void TReportFrameForm::SpButClearBranchClick() { ComboBoxBranch->setCurrentIndex(-1); }

QString TReportFrameForm::MakeBranchCondition() const {
  if (ComboBoxBranch->currentIndex() < 0) return {};
  // Returns a fragment that starts with " and ", to be appended after existing conditions.
  return " and branch_id = " + kdb::sql::Int(kui::SelectedPickValue(ComboBoxBranch));
}

bool TReportFrameForm::ReportShown() const { return !SGridRep->isHidden(); }

void TReportFrameForm::SpButViewClick() {
  QString failure;
  try {
    // A false result from AskReportInput cancels without a message, before the grid is touched.
    if (!AskReportInput()) return;
    RunReport();
  } catch (const std::exception& e) {
    if (DMDB) DMDB->LogException(e, Where("SpButViewClick"));
    failure = TDMDB::ExceptionMessage(e);
  } catch (...) {
    if (DMDB) DMDB->LogException("Unknown exception", Where("SpButViewClick"));
    failure = "Unknown exception";
  }
  // A failure is shown only when RunFailedText is set, with that text placed in front of the
  // exception message.
  if (!failure.isEmpty() && !RunFailedText.isEmpty() && DMDB) DMDB->ShowMessage(RunFailedText + failure);
}

void TReportFrameForm::RunReport() {
  // The wait object is declared outside the block so it outlives the busy guard that holds a
  // pointer to it.
  TWaitClass wait;
  {
    kui::KvBusyGuard busy(this, kPleaseWait, QString(), &wait);
    // busy_ points into this block's stack. The scope guard below is destroyed before busy and
    // clears busy_ on every exit, throws included, so SetWaitMessage never reaches a destroyed
    // guard.
    busy_ = &busy;
    // -1 makes the first ShowProgress of each run update.
    lastProgress_ = -1;
    const auto forget = qScopeGuard([this] { busy_ = nullptr; });
    SGridRep->hide();
    ResetGrid();
    // Computed once per run, before FillReport, so changing the branch during a run does not
    // change it.
    branchCondition_ = MakeBranchCondition();
    FillReport();
    FinishReport();
  }
  // Reached only when FillReport and FinishReport return normally. After a throw the grid stays
  // hidden, and Print and Export keep refusing.
  SGridRep->show();
}

void TReportFrameForm::SetWaitMessage(const QString& message, const QString& info) {
  if (busy_) busy_->SetMessage(message, info);
}

void TReportFrameForm::ProcessMessages() { QCoreApplication::processEvents(); }

void TReportFrameForm::ShowProgress(const QString& message) {
  constexpr qint64 kEveryMs = 40;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // Updates at most once per 40 ms: calls at 0, 10 and 45 ms update at 0 and 45 only.
  if (lastProgress_ >= 0 && now - lastProgress_ < kEveryMs) return;
  lastProgress_ = now;
  SetWaitMessage(message);
  // Processing events here lets the wait window repaint during a long fill.
  ProcessMessages();
}

void TReportFrameForm::SpButPrintClick() {
  if (!ReportShown()) {
    DMDB->ShowMessage(PrintRefusal);
    return;
  }
  PrintReport();
}

void TReportFrameForm::PrintReport() {
  // A print that fails is dropped without a message; the form goes in every case.
  try {
    // A null form means nothing is previewed. The unique_ptr deletes the form when this statement
    // ends.
    if (std::unique_ptr<TGridReportForm> form = PreparedPrintForm()) form->Preview(this);
  } catch (const std::exception& e) {
    if (DMDB) DMDB->LogException(e, Where("SpButPrintClick"));
  } catch (...) {
    if (DMDB) DMDB->LogException("Unknown exception", Where("SpButPrintClick"));
  }
}

std::unique_ptr<TGridReportForm> TReportFrameForm::PreparedPrintForm() {
  // Grid and title are set before PreparePrintForm, so that step can read or override them.
  std::unique_ptr<TGridReportForm> form = CreatePrintForm();
  if (!form) return form;
  form->SetGrid(SGridRep);
  form->SetTitle(ReportTitle());
  PreparePrintForm(*form);
  return form;
}

std::unique_ptr<TGridReportForm> TReportFrameForm::CreatePrintForm() {
  // The print form gets PrintZoom and the grid's fixed row count. Its column labels take each
  // column's screen alignment, mapped through ToReportAlignment.
  auto form = std::make_unique<TReport1Form>(PrintZoom, SGridRep->FixedRows());
  form->AddGridColumnLabels(*SGridRep, [this](int col) { return ToReportAlignment(ColumnAlignment(col)); });
  return form;
}

void TReportFrameForm::SpButExportClick() {
  if (!ReportShown()) {
    DMDB->ShowMessage(ExportRefusal);
    return;
  }
  // The result is not used; KVExportGridCommand tells the user about success or failure itself.
  KVExportGridCommand(SGridRep, Where("SpButExportClick"));
}

// ----- drawing ------------------------------------------------------------------------------

void TReportFrameForm::SGridRepDrawCell(kui::KvStringGrid& grid, QPainter& p, int col, int row,
                                        const QRect& rect, kui::KvGridDrawState state) {
  QColor back = Qt::white;
  // Order of precedence: white, then the header colour for fixed or header rows, then the
  // current-row colour over both when selected.
  if (state.fixed || IsHeaderRow(row)) back = HeaderColour;
  if (state.selected) back = kvColour(kCurrentRowColour);
  p.fillRect(rect, back);
  QFont font = grid.font();
  // Bold is chosen per row, so a row is bold in every column or in none.
  font.setBold(IsBoldRow(row));
  p.setFont(font);
  p.setPen(Qt::black);
  kui::KvStringGrid::DrawCellText(p, rect, grid.Cell(col, row), ColumnAlignment(col), 2, 2);
}

void TReportFrameForm::OwnerDrawItems(QComboBox* box, DrawItem draw) {
  box->setItemDelegate(new PickItemDelegate(box, std::move(draw)));
}

void TReportFrameForm::ComboBoxBranchDrawItem(QPainter& p, const QStyleOptionViewItem& option, int index) {
  // Draws the pick name of that row with the form's BranchItemOffset.
  TPickItemDrawClass::Draw(p, option, ComboBoxBranch->font(), kui::PickNameAt(ComboBoxBranch, index), BranchItemOffset);
}
