/*
 * Lays out the printed page for the broken-size grid. A page header holds the title and "Start
 * Date:". One detail band carries branch, root PLU, style, colour and the first kSizes size
 * columns. Further detail bands continue the wider size scales, and a page footer holds the print
 * date, time and page number. Each label is tied to a grid column through AddColumnLabel, and a
 * size k reads column TBrokenSizeGridClass::kFirstSizeCol + k. BeforePrint sets the title, and
 * StyleDetail recolours the bands and switches the continuation bands on or off for each row it is
 * given.
 */
#include "BrokenStyleRepForm.h"

#include "BrokenSizeGridClass.h"
#include "KvColour.h"
#include "Report1Form.h"

namespace {
constexpr qreal kDetailHeight = 18;
constexpr qreal kTextTop = 3;
constexpr qreal kTextHeight = 13;
constexpr int kTextPixels = 11;
// Size k on a band sits at kSizeLeft + k * kSizeStep and is kSizeStep - 2 wide, so size 19 starts
// at 424 + 19 * 31 = 1013 and ends at 1042.
constexpr qreal kSizeLeft = 424;
constexpr qreal kSizeStep = 31;
}  // namespace

// Bands are added in print order: header, main detail, the continuation bands, then footer.
// Because the continuation bands are added after QRBandDetail, they print beneath it for each row.
TFormRep::TFormRep(int sizeColumns) : TGridReportForm(100, 0) {
  TReport1Form::SetUpPage(QuickRep1);

  QRBandHead = &QuickRep1.AddBand(kr::BandType::PageHeader, 59, "QRBandHead");
  QRBandHead->Colour = Qt::white;
  QRLabelTitle = &QRBandHead->AddLabel("QRLabelTitle", {8, 6, 10, 40});
  QRLabelTitle->Font = kr::PixelFont("Arial", 32, true);
  QRLabelTitle->AutoSize = true;
  QRLabelStartDate = &QRBandHead->AddLabel("QRLabelStartDate", {700, 22, 100, 16}, "Start Date:");
  QRLabelStartDate->Font = kr::PixelFont("Arial", 13, true);

  QRBandDetail = &QuickRep1.AddBand(kr::BandType::Detail, kDetailHeight, "QRBandDetail");
  QRBandDetail->Frame = kr::Frame::All(kvColour(kDetailFrameColour));
  QRBandDetail->Colour = Qt::white;
  // Every detail text label shares the same top, height and 11-pixel font; only the column, name,
  // left edge, width and alignment differ.
  auto text = [this](int col, const QString& name, qreal left, qreal width, kr::Alignment alignment) {
    kr::Label& l = AddColumnLabel(*QRBandDetail, col, name, {left, kTextTop, width, kTextHeight}, alignment);
    l.Font = kr::PixelFont("Arial", kTextPixels);
    return &l;
  };
  QRLabBranch = text(1, "QRLabBranch", 4, 110, kr::Alignment::Left);
  QRLabRootPLU = text(2, "QRLabRootPLU", 118, 70, kr::Alignment::Left);
  QRLabStyle = text(3, "QRLabStyle", 192, 112, kr::Alignment::Left);
  QRLabColour = text(4, "QRLabColour", 308, 112, kr::Alignment::Left);
  for (int k = 0; k < kSizes; ++k)
    QRLabSize[static_cast<size_t>(k)] = text(TBrokenSizeGridClass::kFirstSizeCol + k,
                                             QString("QRLabSize%1").arg(k),
                                             kSizeLeft + k * kSizeStep, kSizeStep - 2, kr::Alignment::Center);

  // With sizeColumns 25 and kSizes 20, this loop runs once: first = 20 and band = 1. It creates
  // QRBandSizesMore1 with labels QRLabSize20 to QRLabSize24. With sizeColumns at kSizes or fewer,
  // no continuation band is made.
  for (int first = kSizes; first < sizeColumns; first += kSizes) {
    const int band = first / kSizes;
    kr::Band& more = QuickRep1.AddBand(kr::BandType::Detail, kDetailHeight, QString("QRBandSizesMore%1").arg(band));
    more.Frame = QRBandDetail->Frame;
    more.Colour = Qt::white;
    std::vector<kr::Label*> labels;
    for (int k = first; k < first + kSizes && k < sizeColumns; ++k) {
      // Each label is placed by its offset within its own band, (k - first), so size 20 lines up
      // under size 0 and size 21 under size 1.
      kr::Label& l = AddColumnLabel(more, TBrokenSizeGridClass::kFirstSizeCol + k, QString("QRLabSize%1").arg(k),
                                    {kSizeLeft + (k - first) * kSizeStep, kTextTop, kSizeStep - 2, kTextHeight},
                                    kr::Alignment::Center);
      l.Font = kr::PixelFont("Arial", kTextPixels);
      labels.push_back(&l);
    }
    // QRBandSizesMore and moreSizes_ grow together, so index b names the same band in both, and
    // StyleDetail depends on that pairing.
    QRBandSizesMore.push_back(&more);
    moreSizes_.push_back(std::move(labels));
  }

  QRBandFoot = &QuickRep1.AddBand(kr::BandType::PageFooter, 28, "QRBandFoot");
  QRSysDataDate = &QRBandFoot->AddSysData("QRSysDataDate", kr::SysDataKind::DateTime, {4, 6, 240, 16});
  QRSysData1 = &QRBandFoot->AddSysData("QRSysData1", kr::SysDataKind::PageNumber, {800, 6, 240, 16});
  QRSysData1->Alignment = kr::Alignment::Right;
}

void TFormRep::BeforePrint() { QRLabelTitle->Caption = Title(); }

void TFormRep::StyleDetail(int row) {
  const bool header = TBrokenSizeGridClass::IsHeaderRow(*Grid(), row);
  // Header rows of the grid print on kHeaderBandColour; every other row prints on white.
  const QColor colour = header ? kvColour(kHeaderBandColour) : QColor(Qt::white);
  QRBandDetail->Colour = colour;
  // A continuation band prints only when the row holds something in its sizes.
  for (size_t b = 0; b < QRBandSizesMore.size(); ++b) {
    bool filled = false;
    // The flag stays false only when every label of the band has an empty caption, as on the blank
    // row that closes a style.
    for (const kr::Label* l : moreSizes_[b]) filled = filled || !l->Caption.isEmpty();
    QRBandSizesMore[b]->Enabled = filled;
    // The continuation bands take the row's colour, so a header's later size names print on grey
    // as well.
    QRBandSizesMore[b]->Colour = colour;
  }
}
