#include "StyleStockRepForm.h"

#include "KvColour.h"
#include "StyleStockGridClass.h"

namespace {

constexpr qreal kUpper = 2;
constexpr qreal kLower = 15;
constexpr qreal kLabelHeight = 12;

struct Place {
  int col;
  const char* name;
  qreal left;
  qreal top;
  qreal width;
  kr::Alignment alignment;
};

// Design pixels at the form's zoom of 120: the total's right edge (1254)
// lies just inside the band (277 mm of landscape A4 within its margins).
// Each column is 4 px clear of the next and wide enough for what it holds
// at the detail font: a root PLU (and "Root PLU" in bold), a season of
// eighteen characters ("AUTUMN WINTER 2025"), names of about fifteen.
constexpr Place kPlaces[] = {
    {0, "QRLabRootPLU", 2, kUpper, 54, kr::Alignment::Left},
    {3, "QRLabStyle", 60, kUpper, 104, kr::Alignment::Left},
    {4, "QRLabColour", 60, kLower, 104, kr::Alignment::Left},
    {1, "QRLabSupplier", 168, kUpper, 104, kr::Alignment::Left},
    {2, "QRLabBrand", 168, kLower, 104, kr::Alignment::Left},
    {5, "QRLabSeason", 276, kUpper, 120, kr::Alignment::Left},
    {6, "QRLabDesc", 276, kLower, 120, kr::Alignment::Left},
    {8, "QRLabDept", 400, kUpper, 104, kr::Alignment::Left},
    {7, "QRLabStyleRef", 400, kLower, 104, kr::Alignment::Left},
    {9, "QRLabBranch", 508, kUpper, 44, kr::Alignment::Left},
    {10, "QRLabCost", 556, kUpper, 46, kr::Alignment::Right},
    {11, "QRLabRetail", 556, kLower, 46, kr::Alignment::Right},
};

constexpr qreal kSizeLeft = 606;
constexpr qreal kSizeStep = 30;
constexpr qreal kSizeWidth = 28;

}  // namespace

TFormRep::TFormRep() : TReport1Form(kZoom, 1) {
  for (const Place& p : kPlaces)
    details_.push_back(&AddDetailLabel(p.col, p.name, {p.left, p.top, p.width, kLabelHeight}, p.alignment));
  for (int k = 0; k < TStyleStockGridClass::kBlockSizes; ++k)
    details_.push_back(&AddDetailLabel(TStyleStockGridClass::kFirstSizeCol + k,
                                       QString("QRLabSize%1").arg(k, 2, 10, QChar('0')),
                                       {kSizeLeft + k * kSizeStep, kUpper, kSizeWidth, kLabelHeight},
                                       kr::Alignment::Right));
  details_.push_back(
      &AddDetailLabel(TStyleStockGridClass::kTotalCol, "QRLabTotal", {1208, kUpper, 46, kLabelHeight}, kr::Alignment::Right));

  // The footer's overall total at the right, just before the page number and
  // well clear of the title in the middle; both as wide as their texts.
  const qreal right = BandWidth() - 80;
  QRLabelOverallTotals = &QRBand3->AddLabel("QRLabelOverallTotals", {right - 140, 8, 140, 16});
  QRLabelOverallTotals->Font = kr::PixelFont("Arial", 13, true);
  QRLabelOverallTotals->Alignment = kr::Alignment::Right;
  QRLabelOverallTotals->AutoSize = true;
  QRLabelOverallTotal = &QRBand3->AddLabel("QRLabelOverallTotal", {right - 270, 8, 125, 16}, "Overall Total:");
  QRLabelOverallTotal->Font = kr::PixelFont("Arial", 13, true);
  QRLabelOverallTotal->Alignment = kr::Alignment::Right;
  QRLabelOverallTotal->AutoSize = true;
}

void TFormRep::StyleDetail(int row) {
  const bool header = GetCell(TStyleStockGridClass::kTotalCol) == QLatin1String(TStyleStockGridClass::kTotal);
  QRBandRepLine->Colour = header ? kvColour(kHeaderBandColour) : QColor(Qt::white);
  for (kr::Label* label : details_) label->Font.setBold(header);
  Q_UNUSED(row);
}
