// What a QR reader makes of a saved picture, for tests that check a drawn code end to end. The test program
// links ZXing::ZXing.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include <ZXing/ReadBarcode.h>

namespace korvella::testing {

// The text of the QR code in the picture at `file`; empty when there is none.
inline QString readQrCode(const QString& file) {
  const QImage image = QImage(file).convertToFormat(QImage::Format_Grayscale8);
  if (image.isNull()) return {};
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                              int(image.bytesPerLine()));
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

}  // namespace korvella::testing
