/*
 * Opens report previews through the modal seam. Each answerer gets the dialog in place of a
 * person, reads or drives it, then closes it, and the report's Preview call returns after that.
 * The tests check the page count and the opening zoom against the zoom that fits the page's width.
 * They also check that an empty report opens nothing, and that Save PDF and Print each go back to
 * the report.
 */
#include "ReportTestSupport.h"

#include <KvTestSupport.h>
#include <ModalSeam.h>
#include <PreviewDialog.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

namespace {

using namespace kr_test;

class ReportPreview : public ::testing::Test {
 protected:
  // Clears the answerers so none outlives its test.
  void TearDown() override { kui::ModalSeam::ClearAnswerers(); }
};

// The zoom a preview opened at, and the zoom that fits its page's width.
struct OpenedZoom {
  qreal opened = 0;
  qreal fitsWidth = 0;
};

// The opening zoom is read first because fitToWidth changes it.
OpenedZoom ZoomOfPreview(kr::PreviewDialog& preview) {
  OpenedZoom z;
  z.opened = preview.PreviewWidget()->zoomFactor();
  preview.PreviewWidget()->fitToWidth();
  z.fitsWidth = preview.PreviewWidget()->zoomFactor();
  return z;
}

TEST_F(ReportPreview, ShowsEveryPageModallyAtTheReportZoomWhenThePageFits) {
  // One row more than two full pages.
  GridReport g(GridReport(0).RowsPerPage() * 2 + 1);
  g.rep.Page.Zoom = 100;
  const int expected = static_cast<int>(g.rep.RenderPages().size());
  ASSERT_GE(expected, 2);
  int pages = -1, previewPages = -1;
  OpenedZoom zoom;
  QString caption;
  kui::ScopedAnswerer answer([&](QDialog& d) {
    auto* preview = qobject_cast<kr::PreviewDialog*>(&d);
    ASSERT_NE(preview, nullptr);
    pages = preview->PageCount();
    previewPages = preview->PreviewWidget()->pageCount();
    kvtest::SaveScreenshot(&d, "ReportPreview");
    zoom = ZoomOfPreview(*preview);
    caption = d.windowTitle();
    d.reject();
  });
  EXPECT_TRUE(g.rep.Preview());
  EXPECT_EQ(kui::ModalSeam::ShownCount(), 1);
  EXPECT_EQ(pages, expected);
  EXPECT_EQ(previewPages, expected);
  ASSERT_GT(zoom.fitsWidth, 1.0);  // a portrait page fits the window at 100
  EXPECT_DOUBLE_EQ(zoom.opened, 1.0);
  EXPECT_EQ(caption, "Product Stock Listing");
  EXPECT_EQ(g.beforePrints, 2);  // one pass each; painting the preview runs no report event
}

TEST_F(ReportPreview, APageWiderThanTheWindowOpensWholeAcross) {
  for (const auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
    GridReport g(3);
    g.rep.Page.Orientation = orientation;
    g.rep.Page.Zoom = orientation == QPageLayout::Landscape ? 100 : 150;
    OpenedZoom zoom;
    kui::ScopedAnswerer answer([&](QDialog& d) {
      auto* preview = qobject_cast<kr::PreviewDialog*>(&d);
      ASSERT_NE(preview, nullptr);
      if (orientation == QPageLayout::Landscape) kvtest::SaveScreenshot(&d, "ReportPreviewLandscape");
      zoom = ZoomOfPreview(*preview);
      d.reject();
    });
    EXPECT_TRUE(g.rep.Preview());
    // A landscape page at 100 and a portrait page at 150 are both too wide for the window, so each
    // must open at the fitting zoom.
    ASSERT_LT(zoom.fitsWidth, g.rep.Page.Zoom / 100.0);  // the page at the report's zoom would be cut
    EXPECT_NEAR(zoom.opened, zoom.fitsWidth, 1e-9) << g.rep.Page.Zoom;
  }
}

TEST_F(ReportPreview, NothingToShowOpensNoWindow) {
  GridReport g(0);
  g.rep.PrintIfEmpty = false;
  // This answerer only closes a dialog that must never come.
  kui::ScopedAnswerer answer([](QDialog& d) { d.reject(); });
  EXPECT_FALSE(g.rep.Preview());
  EXPECT_EQ(kui::ModalSeam::ShownCount(), 0);
}

TEST_F(ReportPreview, SavePdfAndPrintRunANewPass) {
  GridReport g(12);
  QTemporaryDir dir;
  const QString chosen = dir.filePath("sheet");  // no extension: ".pdf" is added
  bool printDialogSeen = false;
  kui::ModalSeam::SetFileAnswerer([&](kui::ModalSeam::FileKind kind, const QString&, const QString&) {
    EXPECT_EQ(kind, kui::ModalSeam::FileKind::Save);
    return chosen;
  });
  // The same answerer sees the preview and then the print dialog that Print opens inside it;
  // cancelling that dialog means no pass, so only the PDF adds a pass to the preview's.
  kui::ModalSeam::SetAnswerer([&](QDialog& d) {
    if (qobject_cast<QPrintDialog*>(&d)) {
      printDialogSeen = true;
      d.reject();  // the print is cancelled: no pass
      return;
    }
    auto& preview = dynamic_cast<kr::PreviewDialog&>(d);
    preview.SavePdfAction()->trigger();
    preview.PrintAction()->trigger();
    d.accept();
  });
  EXPECT_TRUE(g.rep.Preview());
  EXPECT_TRUE(printDialogSeen);
  EXPECT_EQ(g.beforePrints, 2);  // the preview's pass and the PDF's
  ASSERT_TRUE(QFile::exists(chosen + ".pdf"));
  EXPECT_TRUE(PdfText(chosen + ".pdf").contains("ROW00011"));
}

}  // namespace
