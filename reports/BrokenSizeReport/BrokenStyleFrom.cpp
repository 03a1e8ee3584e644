/*
 * Main form of the broken size report. It restyles and extends the frame form's layout, fills the
 * branch and minimum-missing selectors, and on a run hands the chosen styles, branches and filters
 * to builder_, which writes the rows into SGridRep. LoadLists runs first; if loading branches
 * fails or finds none, the form is terminated and the minimum list is left empty. FillReport reads
 * the selectors into MinMissing, BranchFilterId and builder_'s settings, then calls RunReport,
 * which hooks progress callbacks onto builder_ only for the length of the run. SGridRepDrawCell
 * paints every cell, and CreatePrintForm sizes the printout by the grid's size columns.
 */
#include "BrokenStyleFrom.h"

#include "BrokenStyleRepForm.h"
#include "DataModF.h"
#include "KvColour.h"
#include "KvStringGrid.h"
#include "MessageFrame.h"
#include "PickList.h"
#include "StylesListForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed pixel sizes of the title strip, exit picture, banner, button strip, picture buttons and
// bottom bar.
constexpr int kTitleHeight = 68;
constexpr int kExitSize = 60;
constexpr int kBannerHeight = 70;
constexpr int kButtonStripHeight = 114;
constexpr int kPictureButton = 84;
constexpr int kBottomHeight = 35;
// Left and right padding of cell text, in pixels.
constexpr int kTextInset = 5;

// The run picture: a white arrow on a green disc; the print picture: a sheet
// coming out of a printer.
QPixmap ButtonPicture(bool run) {
  // Drawn at 48 by 48 to match the icon size PictureButton sets, so the picture is not scaled.
  QPixmap pm(48, 48);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (run) {
    p.setPen(Qt::NoPen);
    p.setBrush(kvColour(0x3C9C3C));
    p.drawEllipse(QRectF(2, 2, 44, 44));
    p.setBrush(Qt::white);
    // A triangle pointing right, inside the disc.
    const QPointF arrow[] = {{18, 13}, {36, 24}, {18, 35}};
    p.drawPolygon(arrow, 3);
  } else {
    p.setPen(QPen(kvColour(0x404040), 2));
    p.setBrush(Qt::white);
    // Paper above, the printer body across the middle, and a printed sheet below that overlaps the
    // body.
    p.drawRect(QRectF(13, 4, 22, 16));
    p.setBrush(kvColour(0x707070));
    p.drawRoundedRect(QRectF(4, 18, 40, 18), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(13, 30, 22, 14));
  }
  return pm;
}

void PictureButton(QToolButton* b, const QString& name, const QString& caption, bool run) {
  b->setObjectName(name);
  b->setText(caption);
  b->setIcon(QIcon(ButtonPicture(run)));
  b->setIconSize({48, 48});
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setFixedSize(kPictureButton, kPictureButton);
  b->setFont(kvVerdana(11));
  b->setAutoRaise(false);
  // The style sheet fills the background with the form's button colour in place of the native
  // look.
  b->setStyleSheet(QString("QToolButton { background: %1; border: 1px solid #c8d8d8; }")
                       .arg(kvColour(TMainForm::kButtonColour).name()));
}

}  // namespace

// builder_ is bound to the grid SGridRep points to, so the base part must have set SGridRep before
// this initialiser runs.
TMainForm::TMainForm(QWidget* parent) : TReportFrameForm(parent), builder_(*SGridRep) {
  setObjectName("MainForm");
  SetReportTitle(kTitle);
  PrintRefusal = "Please run the report before priniting.";
  RunFailedText = kRunFailed;
  PrintZoom = 100;
  HeaderColour = kvColour(kHeaderRowColour);
  // The layout is built before the draw hook is set; the hook forwards every cell of SGridRep to
  // SGridRepDrawCell.
  BuildLayout();
  // The grid draws its own cells: header rows, selection and centred sizes.
  SGridRep->OnDrawCell = [this](kui::KvStringGrid& g, QPainter& p, int col, int row, const QRect& rect,
                                kui::KvGridDrawState state) { SGridRepDrawCell(g, p, col, row, rect, state); };
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildLayout() {
  PanelTop->setFixedHeight(kTitleHeight);
  PanelTop->setFont(kvVerdana(24, true));
  ImageExit->setFixedSize(kExitSize, kExitSize);
  ImageExit->setIconSize({kExitSize, kExitSize});

  PanelMessage = new QLabel(kBanner, this);
  PanelMessage->setObjectName("PanelMessage");
  PanelMessage->setFixedHeight(kBannerHeight);
  PanelMessage->setFont(kvVerdana(19));
  PanelMessage->setIndent(16);
  kui::PaintBackground(PanelMessage, kvColour(kBannerColour));
  // Position 1 puts the banner straight under the first widget of the form's vertical layout; with
  // any other layout the banner is created but not placed.
  if (auto* body = qobject_cast<QVBoxLayout*>(layout())) body->insertWidget(1, PanelMessage);

  // These reuse the frame's filter strip and buttons under this form's names; nothing new is made.
  PanelButton = PanelFilter;
  PanelButton->setFixedHeight(kButtonStripHeight);
  ImageRunReport = SpButView;
  ButtonPrint = SpButPrint;
  PictureButton(ImageRunReport, "ImageRunReport", "Run Report", true);
  PictureButton(ButtonPrint, "ButtonPrint", "Print", false);
  SpButExport->hide();  // this report has no export

  // The branch list shows each item's whole text.
  ComboBoxBranch->setItemDelegate(new QStyledItemDelegate(ComboBoxBranch));
  ComboBoxBranch->setFont(kvVerdana(13));
  LabelBranch->setFont(kvVerdana(13));
  SpButClearBranch->setObjectName("SpButClearBranch");

  LabelMissing = new QLabel("Min Missing:");
  LabelMissing->setFont(kvVerdana(13));
  ComboBoxMissing = new QComboBox;
  ComboBoxMissing->setObjectName("ComboBoxMissing");
  ComboBoxMissing->setFont(kvVerdana(13));
  ComboBoxMissing->setMinimumWidth(70);
  CheckBoxHideAllZero = new QCheckBox("Hide with all zeros");
  CheckBoxHideAllZero->setObjectName("CheckBoxHideAllZero");
  CheckBoxHideAllZero->setFont(kvVerdana(13));
  // The three new controls join the frame's filter strip in this order.
  AddFilterOption(LabelMissing);
  AddFilterOption(ComboBoxMissing);
  AddFilterOption(CheckBoxHideAllZero);

  PanelBottom = new QWidget;
  PanelBottom->setObjectName("PanelBottom");
  PanelBottom->setFixedHeight(kBottomHeight);
  kui::PaintBackground(PanelBottom, kvColour(kBannerColour));
  AddBottomBar(PanelBottom);

  QFont gridFont = kvVerdana(13);
  SGridRep->setFont(gridFont);
  SGridRep->SetFixedColour(kvColour(0x00FFFF));
}

// ----- start-up ---------------------------------------------------------------------------

void TMainForm::LoadLists() {
  // InitOptions runs before the branches load, so the grid is reset and the checkbox ticked even
  // when loading then fails.
  InitOptions();
  LoadBranches();
  if (!Terminated()) FillMinMissing();
}

void TMainForm::InitOptions() {
  ResetGrid();
  CheckBoxHideAllZero->setChecked(true);
}

void TMainForm::LoadBranches() {
  kdb::Query* q = DMDB->DBQueryRemote1;
  ReportSQL = "select id, name from branches order by name";
  // A failed query shows the database error and terminates the form, leaving the branch list as it
  // was.
  if (!DMDB->RunQuery(ReportSQL, q)) {
    DMDB->ShowMessage(kBranchesFailed + DMDB->LastError);
    Terminate();
    return;
  }
  if (q->IsEmpty()) {
    q->Close();
    DMDB->MsgBox(kNoBranches, 0);  // the plain message box: not logged
    Terminate();
    return;
  }
  // Items are added as plain "name=id" text with no item data; the pick-list helpers read the name
  // and value from that text.
  ComboBoxBranch->clear();
  for (q->First(); !q->Eof(); q->Next())
    ComboBoxBranch->addItem(q->FieldByName("name").AsString() + "=" + q->FieldByName("id").AsString());
  // No branch is selected after loading, which FillReport reads as no branch filter.
  ComboBoxBranch->setCurrentIndex(-1);
  q->Close();
}

void TMainForm::FillMinMissing() {
  // Updates are off while the ten items go in, so the box repaints once at the end.
  ComboBoxMissing->setUpdatesEnabled(false);
  ComboBoxMissing->clear();
  for (int i = 1; i <= 10; ++i) ComboBoxMissing->addItem(QString::number(i));
  ComboBoxMissing->setUpdatesEnabled(true);
  // Index 0 is "1", the default minimum.
  ComboBoxMissing->setCurrentIndex(0);
}

// ----- the run --------------------------------------------------------------------------

bool TMainForm::PickStyles() {
  // Cleared first, so a cancelled picker leaves no styles and the result is false.
  SelectedStyles.clear();
  TFormStylesList picker(this, TFormStylesList::TUse::Broken);
  if (picker.Execute()) picker.GetSelectedStyles(SelectedStyles);
  return !SelectedStyles.isEmpty();
}

void TMainForm::ResetGrid() {
  TReportFrameForm::ResetGrid();
  builder_.Reset();
}

void TMainForm::FillReport() {
  // With no branch selected, the filter id is the null string; otherwise it is the text after the
  // last "=" of the selected item.
  BranchFilterId = ComboBoxBranch->currentIndex() < 0 ? QString() : kui::SelectedPickValue(ComboBoxBranch);
  bool number = false;
  MinMissing = ComboBoxMissing->currentText().trimmed().toInt(&number);
  // Text that is not a whole number falls back to 1.
  if (!number) MinMissing = 1;
  builder_.MinMissing = MinMissing;
  builder_.HideAllZero = CheckBoxHideAllZero->isChecked();
  RunReport();
}

void TMainForm::RunReport() {
  // Branches in the selector's order (by name).
  builder_.Branches.clear();
  // Every branch goes in, not only the filtered one, in the combo box's order; builder_ gets the
  // filter id separately.
  for (int i = 0; i < ComboBoxBranch->count(); ++i) {
    const QString item = ComboBoxBranch->itemText(i);
    builder_.Branches.emplace_back(kui::PickValue(item), kui::PickName(item));
  }
  builder_.BranchFilterId = BranchFilterId;
  // Both callbacks capture this and update CurrentStyle, CurrentRootPLU and CurrentColour as
  // builder_ reaches each style and colour.
  builder_.BeforeStyle = [this](const TBrokenStyle& style) {
    CurrentStyle = style.Style;
    ShowProgress("Processing style: " + CurrentStyle);
  };
  builder_.BeforeColour = [this](const TBrokenStyle&, const TBrokenColour& colour) {
    CurrentRootPLU = colour.RootPLU;
    CurrentColour = colour.Colour;
    ShowProgress("Processing style: " + CurrentStyle + " " + CurrentColour);
  };
  // The guard clears both callbacks when RunReport leaves, by return or by exception, so builder_
  // keeps no callback into this form after the run.
  const auto unhook = qScopeGuard([this] {
    builder_.BeforeStyle = nullptr;
    builder_.BeforeColour = nullptr;
  });
  // value(0) gives an empty text when no style was picked, so this line never reads past the list.
  ShowProgress("Processing style: " + SelectedStyles.value(0));
  // ReportSQL holds only the products query for the first kBatchStyles styles.
  ReportSQL = TBrokenSizeQueryClass::ProductsSql(SelectedStyles.mid(0, TBrokenSizeQueryClass::kBatchStyles));
  // The query reader is built for this run with the branch filter and lives only inside RunReport.
  TBrokenSizeQueryClass reads(*DMDB, BranchFilterId);
  builder_.AddStyles(reads, SelectedStyles);
}

void TMainForm::ProcessColour(const TBrokenColour& colour) {
  CurrentRootPLU = colour.RootPLU;
  CurrentColour = colour.Colour;
  // Keeps CurrentRootPLU and CurrentColour in step with the colour handed to builder_, as the
  // BeforeColour hook does during RunReport.
  builder_.AddColour(CurrentStyle, colour);
}

void TMainForm::WriteStockRow(int row, const TBrokenColour& colour) {
  // The stock passed is the colour's stock at the current branch, keyed by CurrentBranchId.
  builder_.WriteStockRow(row, CurrentBranchName(), CurrentStyle, colour, colour.StockAt(CurrentBranchId()));
}

// ----- print and drawing ---------------------------------------------------------------------

std::unique_ptr<TGridReportForm> TMainForm::CreatePrintForm() {
  // Room on paper for every size column the grid holds.
  return std::make_unique<TFormRep>(SGridRep->ColCount() - TBrokenSizeGridClass::kFirstSizeCol);
}

void TMainForm::SGridRepDrawCell(kui::KvStringGrid& grid, QPainter& p, int col, int row, const QRect& rect,
                                 kui::KvGridDrawState state) {
  // Header rows get the header colour and bold text; selection or focus overrides the colour on
  // any row, header rows included.
  const bool header = TBrokenSizeGridClass::IsHeaderRow(grid, row);
  QColor back = Qt::white;
  if (header) back = kvColour(kHeaderRowColour);
  if (state.selected || state.focused) back = kvColour(kSelectedColour);
  p.fillRect(rect, back);
  QFont font = grid.font();
  font.setBold(header);
  p.setFont(font);
  p.setPen(Qt::black);
  // Columns from kFirstSizeCol on hold sizes and are centred; the rest are left-aligned.
  const Qt::Alignment align = col >= TBrokenSizeGridClass::kFirstSizeCol ? Qt::AlignHCenter : Qt::AlignLeft;
  kui::KvStringGrid::DrawCellText(p, rect, grid.Cell(col, row), align, kTextInset, kTextInset);
}
