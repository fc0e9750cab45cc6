// The two tiles of the QR code page: scan a code (through the camera permission flow) and save the one shown.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtQuick/QQuickItem>

namespace korvella::components {

class QrPageActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // A warning while a call holds the camera; otherwise the permission flow and then the scanner.
  Q_INVOKABLE void scan();
  // Captures `code` (the white area with the code and the logo) as a PNG where the user chooses; nothing
  // without a code.
  Q_INVOKABLE void save(QQuickItem* code);
};

}  // namespace korvella::components
