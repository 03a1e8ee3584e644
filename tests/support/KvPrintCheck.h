#pragma once
// What a printed page shows that nobody can read: a text cut at the edge of
// its label, and two texts of one band that run into each other. A print
// test lists them for each page it lays out and expects none.
//
//   for (const kr::RenderedPage& page : report.RenderPages())
//     EXPECT_EQ(kvtest::UnreadableTexts(page), QStringList());
#include <QStringList>

#include "RenderedPage.h"

namespace kvtest {

inline QStringList UnreadableTexts(const kr::RenderedPage& page) {
  // Two texts side by side need half a millimetre between them (about a
  // blank at these sizes) to read as two; lines that only touch above and
  // below are apart.
  constexpr qreal kGap = 0.25;   // each side
  constexpr qreal kTouch = 0.1;
  const auto said = [](const kr::RenderedText* t) { return t->name + " \"" + t->PrintedText() + "\""; };
  QStringList unreadable;
  for (const kr::RenderedBand& band : page.bands) {
    const std::vector<const kr::RenderedText*> texts = band.Texts();
    for (size_t i = 0; i < texts.size(); ++i) {
      const kr::RenderedText* a = texts[i];
      if (a->PrintedText().isEmpty()) continue;
      if (a->clipped) unreadable << said(a) + " is cut";
      const QRectF ra = a->TextRect().adjusted(-kGap, kTouch, kGap, -kTouch);
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const kr::RenderedText* b = texts[j];
        if (b->PrintedText().isEmpty()) continue;
        if (ra.intersects(b->TextRect().adjusted(-kGap, kTouch, kGap, -kTouch)))
          unreadable << said(a) + " runs into " + said(b);
      }
    }
  }
  return unreadable;
}

}  // namespace kvtest
