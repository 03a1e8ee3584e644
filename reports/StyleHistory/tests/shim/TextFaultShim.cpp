// Preloaded by the process test into the real StyleHistory program: when
// KV_TEXT_FAULT is set, the first text the program's own code draws into a
// box throws that variable's text, as a fault deep inside a paint handler
// would. The program's code reaches this function through the dynamic
// linker, so this definition stands in for the library's; every later text
// is left undrawn, which the test does not look at.
#include <QByteArray>
#include <QPainter>
#include <QRect>
#include <QString>

#include <stdexcept>

void QPainter::drawText(const QRect&, int, const QString&, QRect* br) {
  static bool thrown = false;
  if (br) *br = QRect();
  const QByteArray fault = qgetenv("KV_TEXT_FAULT");
  if (thrown || fault.isEmpty()) return;
  thrown = true;
  throw std::runtime_error(fault.toStdString());
}
