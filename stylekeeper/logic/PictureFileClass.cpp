/*
 * Fits a picture into the fixed white square, encodes it as JPEG in memory and writes the file to
 * disk. Fit takes its target from FitRect, Jpeg encodes whatever image it is given, and Save only
 * writes bytes, so a caller chains Fit, Jpeg and Save in that order.
 */
#include "PictureFileClass.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include "Files.h"
#include "Folders.h"

QRect TPictureFileClass::FitRect(int width, int height) {
  const int half = kFrame / 2;
  // A picture no larger than the frame keeps its size and is centred: 100 x 50 lands at (100,
  // 125).
  if (width <= kFrame && height <= kFrame) return QRect(half - width / 2, half - height / 2, width, height);
  if (width > height) {
    // The wider side becomes kFrame and the product is taken in 64 bits so height times 300 cannot
    // overflow: 600 x 400 gives h = 200 at y = 50.
    const int h = static_cast<int>(qint64(height) * kFrame / width);
    return QRect(0, half - h / 2, kFrame, h);
  }
  // A square picture larger than the frame also comes here and fills the frame from the origin.
  const int w = static_cast<int>(qint64(width) * kFrame / height);
  return QRect(half - w / 2, 0, w, kFrame);
}

QImage TPictureFileClass::Fit(const QImage& picture) {
  QImage square(kFrame, kFrame, QImage::Format_RGB32);
  square.fill(Qt::white);
  const QRect target = FitRect(picture.width(), picture.height());
  // A side scaled down to 0 gives an empty target, and the square stays plain white.
  if (!target.isEmpty()) {
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
  }
  return square;
}

QByteArray TPictureFileClass::Jpeg(const QImage& picture) {
  if (picture.isNull()) throw Error(QStringLiteral("There is no picture to write."));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(kJpegQuality);
  if (!writer.write(picture)) throw Error("The picture could not be made into a JPEG file: " + writer.errorString());
  return bytes;
}

void TPictureFileClass::Save(const QString& path, const QByteArray& bytes) {
  const QString folder = QFileInfo(path).absolutePath();
  // The folder must exist before the file can be replaced inside it.
  if (!kos::ForceDirectories(folder)) throw Error("The pictures folder " + folder + " could not be made.");
  QString why;
  if (!kos::ReplaceFile(path, bytes, &why)) throw Error("The picture file " + path + " could not be written: " + why);
}
