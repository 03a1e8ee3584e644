/*
 * Shows product search results in a maximised dialog: a grid with one row per dataset record, a
 * count of rows found, and Clear, OK and Cancel buttons. LoadResults rebuilds the grid from a
 * dataset. The table kResultColumns decides each column's header, its field and how its values
 * become text. Each row's Root PLU is also kept in RootPLUs. OK or a double click records the
 * chosen row's PLU and its index into that list, and Navigate then moves through the list. Clear
 * empties everything and closes the dialog as cancelled.
 */
#include "SearchResultsForm.h"

#include "Format.h"
#include "KvColour.h"
#include "KvDb.h"
#include "KvMainWindow.h"
#include "KvStringGrid.h"
#include "MessageFrame.h"
#include "WaitClass.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

// The destructor resets this pointer only when it points at the form being destroyed.
TFormSearchResults* FormSearchResults = nullptr;

namespace {

// Text columns show the field's own string. Float and Money columns are formatted as "0.00", and
// those texts are cached per column.
enum class Shown { Text, Float, Money };

struct ResultColumn {
  const char* header;
  const char* field;
  Shown shown;
};

// The order here is the grid's column order. Column 0 must stay ROOT_PLU, because LoadResults and
// BitBtnOKClick read a row's Root PLU from that column.
constexpr std::array<ResultColumn, TFormSearchResults::kColumns> kResultColumns{{
    {"Root PLU", "ROOT_PLU", Shown::Text},
    {"Supplier", "SUPPLIER_NAME", Shown::Text},
    {"Style", "STYLE", Shown::Text},
    {"Style Ref", "STYLE_REF", Shown::Text},
    {"Description", "DESCRIPTION", Shown::Text},
    {"Colour", "colour_name", Shown::Text},
    {"Season", "SEASON_NAME", Shown::Text},
    {"Category", "CATEGORY_NAME", Shown::Text},
    {"Department", "DEPARTMENT_NAME", Shown::Text},
    {"Sub-Dept", "SUBDEPARTMENT_NAME", Shown::Text},
    {"Brand", "BRANDLABEL_NAME", Shown::Text},
    {"Sizes", "SIZESSCALE_NAME", Shown::Text},
    {"VAT", "VAT_RATE", Shown::Float},
    {"Cost", "CURRENT_COST_PRICE", Shown::Money},
    {"Retail", "RETAIL_PRICE", Shown::Money},
}};

// With 10, the wait text changes at rows 1, 11, 21 and so on.
constexpr int kProgressEvery = 10;  // rows between two running texts
constexpr int kPumpMs = 50;         // least time between two repaints of the wait window

// The text of one column's values. Prices and rates repeat across a result,
// so their formatted texts are kept (up to a bound) and shared between rows.
class ColumnText {
 public:
  ColumnText(kdb::Field& field, Shown shown) : field_(&field), shown_(shown) {}

  QString Next() {
    switch (shown_) {
      case Shown::Float: {
        const double v = field_->AsFloat();
        // The double's bit pattern is the cache key. For example, a VAT rate of 20.0 repeated over
        // 1000 rows is formatted once and shared.
        return Cached(std::bit_cast<qint64>(v),
                      [v] { return kos::FormatFloat(QStringLiteral("0.00"), v); });
      }
      case Shown::Money: {
        const Currency v = field_->AsCurrency();
        // The currency's raw value is the key, so two equal amounts share one text.
        return Cached(v.Raw(), [v] { return kos::FormatFloat(QStringLiteral("0.00"), v); });
      }
      case Shown::Text: break;
    }
    return field_->AsString();
  }

 private:
  static constexpr qsizetype kMaxKept = 4096;
  kdb::Field* field_;
  Shown shown_;
  QHash<qint64, QString> kept_;

  template <class Format>
  QString Cached(qint64 key, Format format) {
    const auto it = kept_.constFind(key);
    if (it != kept_.constEnd()) return *it;
    QString text = format();
    // Once 4096 distinct values are kept, each new value is formatted on every call and not
    // stored. Kept entries are never removed.
    if (kept_.size() < kMaxKept) kept_.insert(key, text);
    return text;
  }
};

// The wait window of a long fill. The running text changes every few rows;
// showing each change (pumping events, repainting) would cost more than the
// fill, so a change is shown only when kPumpMs have passed since the last.
class ThrottledWait : public kui::KvWaitIndicator {
 public:
  void ShowWait(const QString& message, const QString& info) override {
    // The first call always shows, because the clock is not yet valid. A text arriving within 50
    // ms of the last shown one is dropped, not shown later.
    if (clock_.isValid() && clock_.elapsed() < kPumpMs) return;
    wait_.Show(message, info);
    clock_.start();
  }
  void CloseWait() override { wait_.Close(); }

 private:
  TWaitClass wait_;
  QElapsedTimer clock_;
};

// The longest texts of one column by their number of characters, the few
// that may be the widest on screen: measuring every cell of a long result
// would cost more than filling it.
class LongestTexts {
 public:
  void Add(const QString& text) {
    // shortest_ stays -1 until 8 texts are kept, so until then every text is taken. Once 8 are
    // kept, a text no longer than the shortest kept one is refused.
    if (kept_.size() == kKept && text.size() <= shortest_) return;
    kept_.push_back(text);
    // The ninth text pushes out one of the shortest. The shortest length is then worked out again
    // for the next call.
    if (kept_.size() > kKept) {
      const auto it = std::min_element(kept_.begin(), kept_.end(),
                                       [](const QString& a, const QString& b) { return a.size() < b.size(); });
      kept_.erase(it);
    }
    shortest_ = kept_.size() == kKept
                    ? std::min_element(kept_.begin(), kept_.end(),
                                       [](const QString& a, const QString& b) { return a.size() < b.size(); })
                          ->size()
                    : -1;
  }
  // A column with no texts gives 0, so FitColumns sizes it by its header alone.
  int Widest(const QFontMetrics& metrics) const {
    int widest = 0;
    for (const QString& t : kept_) widest = std::max(widest, metrics.horizontalAdvance(t));
    return widest;
  }

 private:
  static constexpr size_t kKept = 8;
  std::vector<QString> kept_;
  qsizetype shortest_ = -1;
};

// Closes the wait window when the fill ends, by an exception too.
struct CloseWaitAtEnd {
  kui::KvWaitIndicator& wait;
  ~CloseWaitAtEnd() { wait.CloseWait(); }
};

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFixedSize(150, 50);
  b->setFont(kvVerdana(13, true));
  // This keeps a focused Clear or Cancel button from taking over Enter, which stays with OK.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TFormSearchResults::TFormSearchResults(QWidget* parent) : kui::KvDialog(parent, Border::None) {
  setObjectName("FormSearchResults");
  setWindowTitle("Search Results");
  SetMaximised(true);
  resize(1024, 700);  // until the window manager maximises it
  kui::PaintBackground(this, kvColour(kFormColour));

  // The grid must exist before the layout below adds it.
  BuildGrid();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(BuildTitle());
  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(12, 0, 12, 0);
  middle->addWidget(SGridRes);
  column->addLayout(middle, 1);
  column->addWidget(BuildBottom());

  // This needs the grid and PanelFound, so it runs after both are built. It leaves the header row,
  // an empty row and "Found: 0".
  ClearResults();
}

TFormSearchResults::~TFormSearchResults() {
  if (FormSearchResults == this) FormSearchResults = nullptr;
}

QWidget* TFormSearchResults::BuildTitle() {
  PanelTitle = new QLabel("Search Results", this);
  PanelTitle->setObjectName("PanelTitle");
  PanelTitle->setFont(kvVerdana(27, true));
  PanelTitle->setAlignment(Qt::AlignCenter);
  PanelTitle->setFixedHeight(68);
  kui::PaintBackground(PanelTitle, kvColour(0xFFFFFF));
  return PanelTitle;
}

void TFormSearchResults::BuildGrid() {
  SGridRes = new kui::KvStringGrid(this);
  SGridRes->setObjectName("SGridRes");
  SGridRes->SetFixedCols(0);
  SGridRes->SetFixedRows(1);
  SGridRes->SetDefaultColWidth(61);
  SGridRes->SetDefaultRowHeight(40);
  SGridRes->setFont(kvVerdana(9));
  SGridRes->SetGridOptions(SGridRes->GridOptions() | kui::KvStringGrid::goRowSelect |
                           kui::KvStringGrid::goColSizing | kui::KvStringGrid::goRowSizing);
  SGridRes->OnDblClick = [this](kui::KvStringGrid&) { SGridResDblClick(); };
  SGridRes->OnDrawCell = [this](kui::KvStringGrid&, QPainter& p, int col, int row,
                                const QRect& rect, kui::KvGridDrawState state) {
    SGridResDrawCell(p, col, row, rect, state);
  };
}

QWidget* TFormSearchResults::BuildBottom() {
  auto* bottom = new QWidget(this);
  PanelFound = new QLabel(bottom);
  PanelFound->setObjectName("PanelFound");
  PanelFound->setFont(kvVerdana(19, true));
  PanelFound->setFixedSize(260, 50);
  PanelFound->setAlignment(Qt::AlignCenter);
  kui::PaintBackground(PanelFound, kvColour(0xFFFFFF));
  BitBtnNewSearch = Button(bottom, "BitBtnNewSearch", "Clear");
  BitBtnOK = Button(bottom, "BitBtnOK", "OK");
  BitBtnOK->setDefault(true);
  BitBtnCancel = Button(bottom, "BitBtnCancel", "Cancel");
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(BitBtnNewSearch, &QPushButton::clicked, this, [this] { BitBtnNewSearchClick(); });

  auto* row = new QHBoxLayout(bottom);
  row->setContentsMargins(12, 4, 12, 12);
  row->setSpacing(12);
  row->addWidget(PanelFound);
  row->addStretch();
  row->addWidget(BitBtnNewSearch);
  row->addWidget(BitBtnOK);
  row->addWidget(BitBtnCancel);
  return bottom;
}

void TFormSearchResults::SetupGrid() {
  SGridRes->SetColCount(kColumns);
  // The header row plus one blank row.
  SGridRes->SetRowCount(2);
  SGridRes->ClearCells();
  for (int c = 0; c < kColumns; ++c)
    SGridRes->SetCell(c, 0, QLatin1String(kResultColumns[static_cast<size_t>(c)].header));
  // With no value widths, each column is as wide as its bold header plus insets, but no less than
  // kLeastColWidth.
  FitColumns({});
}

void TFormSearchResults::FitColumns(const std::vector<int>& widestTexts) {
  QFont bold = SGridRes->font();
  bold.setBold(true);
  const QFontMetrics header(bold);
  // The cell's inset (2 each side) and some air between two columns.
  constexpr int kInsets = 2 + 2 + 10;
  for (int c = 0; c < kColumns; ++c) {
    int widest = header.horizontalAdvance(SGridRes->Cell(c, 0));
    if (static_cast<size_t>(c) < widestTexts.size()) widest = std::max(widest, widestTexts[static_cast<size_t>(c)]);
    // For example, a header 25 px wide with a widest value of 40 px gives 40 + 14 = 54, unless
    // kLeastColWidth is larger.
    SGridRes->SetColWidth(c, std::max(kLeastColWidth, widest + kInsets));
  }
}

void TFormSearchResults::ClearResults() {
  SetupGrid();
  SetFound("0");
  CurrentRootPLU.clear();
  RootPLUs.clear();
}

void TFormSearchResults::SetFound(const QString& text) { PanelFound->setText("Found: " + text); }

void TFormSearchResults::LoadResults(kdb::DataSet& query) {
  ThrottledWait own;
  // An indicator set on the form is used when there is one; otherwise the form uses its own
  // throttled one.
  kui::KvWaitIndicator& wait = WaitIndicator ? *WaitIndicator : own;
  // This is declared after own, so it is destroyed first and closes the wait window while own
  // still exists.
  CloseWaitAtEnd closeWait{wait};

  // This also empties RootPLUs and CurrentRootPLU, so no selection from an earlier result
  // survives.
  ClearResults();
  // RecordCount sizes the grid and bounds the loop. If the dataset yields fewer rows, the rest of
  // the grid stays blank, while "Found" still shows count.
  const int count = query.RecordCount();
  if (count > 0) {
    std::vector<ColumnText> columns;
    columns.reserve(kColumns);
    // Each field is looked up once here, not once per row.
    for (const ResultColumn& c : kResultColumns)
      columns.emplace_back(query.FieldByName(QLatin1String(c.field)), c.shown);
    SGridRes->SetRowCount(count + 1);
    RootPLUs.reserve(count);
    const QString ofCount = " of " + QString::number(count);
    std::vector<LongestTexts> longest(kColumns);
    int i = 0;
    // Record i is written to grid row i + 1, below the header.
    for (query.First(); !query.Eof() && i < count; query.Next(), ++i) {
      if (i % kProgressEvery == 0)
        wait.UpdateWait("Loading Result : " + QString::number(i + 1) + ofCount, QString());
      for (int c = 0; c < kColumns; ++c) {
        QString text = columns[static_cast<size_t>(c)].Next();
        longest[static_cast<size_t>(c)].Add(text);
        SGridRes->SetCell(c, i + 1, std::move(text));
      }
      // RootPLUs[i] matches grid row i + 1. CurrentIndex is kept as the grid row minus one.
      RootPLUs << SGridRes->Cell(0, i + 1);
    }
    // Each column as wide as its widest text, so no name is cut.
    const QFontMetrics plain(SGridRes->font());
    std::vector<int> widest;
    for (const LongestTexts& l : longest) widest.push_back(l.Widest(plain));
    FitColumns(widest);
  }
  SetFound(QString::number(count));
}

bool TFormSearchResults::HasResults() const {
  // This is true only after a row has been chosen by OK or by Navigate.
  return !CurrentRootPLU.isEmpty() && !RootPLUs.isEmpty();
}

QString TFormSearchResults::Navigate(int direction) {
  // With no results, CurrentIndex is left untouched.
  if (RootPLUs.isEmpty()) return CurrentRootPLU;  // nothing to move in
  const int last = static_cast<int>(RootPLUs.size()) - 1;
  int index = CurrentIndex;
  switch (direction) {
    case navFirst: index = 0; break;
    case navLast: index = last; break;
    case navPrior: index = CurrentIndex - 1; break;
    case navNext: index = CurrentIndex + 1; break;
    default: break;
  }
  // For example, with 5 results at index 4, navNext gives 5, which is clamped back to 4. An
  // unknown direction keeps the current index, clamped into range.
  CurrentIndex = std::clamp(index, 0, last);
  CurrentRootPLU = RootPLUs[CurrentIndex];
  return CurrentRootPLU;
}

void TFormSearchResults::showEvent(QShowEvent* event) {
  kui::KvDialog::showEvent(event);
  // Maximised also where no window manager acts on it (a bare X server).
  kui::FitMaximisedWindow(this);
  FormShow();
}

void TFormSearchResults::FormShow() {
  // This reselects the chosen row, one grid row below its list index.
  if (HasResults()) SGridRes->SetRow(CurrentIndex + 1);
  SGridRes->setFocus();
}

void TFormSearchResults::SGridResDblClick() { BitBtnOK->click(); }

void TFormSearchResults::SGridResDrawCell(QPainter& p, int col, int row, const QRect& rect,
                                          const kui::KvGridDrawState& state) {
  // Odd and even rows alternate colours. The header row is drawn as fixed and overrides this.
  quint32 brush = row % 2 ? kOddRowColour : kEvenRowColour;
  QColor pen = Qt::black;
  bool bold = false;
  if (state.fixed) {
    brush = kHeaderColour;
    pen = Qt::white;
    bold = true;
  } else if (state.selected) {
    brush = kSelectedColour;
  }
  p.fillRect(rect, kvColour(brush));
  QFont font = p.font();
  font.setBold(bold);
  p.setFont(font);
  p.setPen(pen);
  kui::KvStringGrid::DrawCellText(p, rect, SGridRes->Cell(col, row));
}

void TFormSearchResults::BitBtnOKClick() {
  const int row = SGridRes->Row();
  // A current row outside the grid leaves the dialog open.
  if (row < 0 || row >= SGridRes->RowCount()) return;
  CurrentRootPLU = SGridRes->Cell(0, row);
  CurrentIndex = row - 1;
  SetModalResult(mrOk);
}

void TFormSearchResults::BitBtnNewSearchClick() {
  // Results are emptied before the dialog closes, so it opens blank next time.
  ClearResults();
  SetModalResult(mrCancel);
}
