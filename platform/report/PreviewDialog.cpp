/*
 * Shows a report's already laid-out pages in a modal dialog around a QPrintPreviewWidget, which
 * draws onto a screen-resolution printer set up with the report's page setup. Whenever the widget
 * asks for pages, the stored pages are painted again, so paging and zooming run no report code.
 * Print and Save PDF call back into the report instead, which lays the pages out anew. The first
 * show sets the opening zoom, and the page label follows each preview change.
 */
#include "PreviewDialog.h"

#include "QuickReport.h"

#include <ModalSeam.h>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace kr {
namespace {
// The preview's zoom 100 shows the paper at its real size on a 96 dpi screen.
constexpr qreal kZoomStep = 1.25;

// Rethrows to reach a standard exception's message; anything else is described as unknown error.
QString Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return QString::fromLocal8Bit(ex.what());
  } catch (...) {
  }
  return QStringLiteral("unknown error");
}
}  // namespace

PreviewDialog::PreviewDialog(QuickReport& report, std::vector<RenderedPage> pages, QWidget* parent)
    : QDialog(parent), report_(report), pages_(std::move(pages)), printer_(QPrinter::ScreenResolution) {
  setWindowTitle(report_.ReportTitle.isEmpty() ? tr("Print Preview") : report_.ReportTitle);
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  resize(1000, 760);
  // The page setup goes onto the printer before the preview widget is built on it, so the preview
  // draws the report's paper size and orientation.
  report_.ApplyPageSetup(printer_);

  preview_ = new QPrintPreviewWidget(&printer_, this);
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, &PreviewDialog::PaintRequested);
  connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PreviewDialog::ShowPageNumber);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  BuildToolBar();
  layout->addWidget(preview_, 1);
  preview_->setZoomFactor(ReportZoom());
}

// A zoom of 0 or less counts as 100; a zoom of 150 gives 1.5.
qreal PreviewDialog::ReportZoom() const { return (report_.Page.Zoom > 0 ? report_.Page.Zoom : 100) / 100.0; }

void PreviewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show sets the zoom, so showing the dialog again keeps the zoom the person
  // chose. This runs here, not in the constructor, because fitting the width needs the window's
  // real size. If the fit gives 1.3 and the report zoom is 1.0, the page opens at 1.0; a fit of
  // 0.8 is kept.
  if (opened_) return;
  opened_ = true;
  // The page opens whole across: at the report's zoom when its width fits
  // the window, else as wide as the window (a landscape sheet at 100 is
  // wider than the window and would open cut off).
  preview_->fitToWidth();
  if (preview_->zoomFactor() > ReportZoom()) preview_->setZoomFactor(ReportZoom());
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::BuildToolBar() {
  auto* bar = new QToolBar(this);
  print_ = bar->addAction(tr("Print"), this, &PreviewDialog::PrintClicked);
  savePdf_ = bar->addAction(tr("Save PDF"), this, &PreviewDialog::SavePdfClicked);
  bar->addSeparator();
  bar->addAction(tr("First"), preview_, [this] { preview_->setCurrentPage(1); });
  bar->addAction(tr("Previous"), preview_, [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
  bar->addAction(tr("Next"), preview_, [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
  bar->addAction(tr("Last"), preview_, [this] { preview_->setCurrentPage(preview_->pageCount()); });
  bar->addSeparator();
  bar->addAction(tr("Zoom In"), preview_, [this] { preview_->zoomIn(kZoomStep); });
  bar->addAction(tr("Zoom Out"), preview_, [this] { preview_->zoomOut(kZoomStep); });
  bar->addAction(tr("Whole Page"), preview_, [this] { preview_->fitInView(); });
  bar->addAction(tr("Close"), this, &QDialog::reject);
  pageLabel_ = new QLabel(this);
  bar->addWidget(pageLabel_);
  layout()->addWidget(bar);
}

void PreviewDialog::ShowPageNumber() {
  pageLabel_->setText(tr("  Page %1 of %2").arg(preview_->currentPage()).arg(preview_->pageCount()));
}

void PreviewDialog::PaintRequested(QPrinter* printer) {
  // Painting the pages already laid out: no report event runs here.
  QuickReport::PaintPages(*printer, pages_);
}

void PreviewDialog::PrintClicked() {
  try {
    report_.Print(this);
  } catch (...) {
    // Each exception ends here as a warning, so none leaves the slot into Qt's event handling.
    qWarning("kr::PreviewDialog::PrintClicked: %s", qPrintable(Describe(std::current_exception())));
  }
}

void PreviewDialog::SavePdfClicked() {
  try {
    QString path = kui::ModalSeam::GetSaveFileName(this, tr("Save PDF"), {}, tr("PDF files (*.pdf)"));
    if (path.isEmpty()) return;
    // A chosen "sheet" becomes "sheet.pdf"; a name with any extension is kept as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    if (!report_.ExportToPdf(path)) qWarning("kr::PreviewDialog::SavePdfClicked: cannot write %s", qPrintable(path));
  } catch (...) {
    qWarning("kr::PreviewDialog::SavePdfClicked: %s", qPrintable(Describe(std::current_exception())));
  }
}

}  // namespace kr
