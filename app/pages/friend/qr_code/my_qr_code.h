// The signed-in user's own QR code page: the invitation link the code encodes and the received requests waiting.
#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "provider/src/provider.h"

namespace korvella::app::friends {

class MyQrCodeState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Empty while the invitation loads or after it failed: the card then shows no code.
  Q_PROPERTY(QString link READ link NOTIFY changed FINAL)
  // Received requests waiting for an answer; 0 while loading or after a failure.
  Q_PROPERTY(int waitingRequests READ waitingRequests NOTIFY changed FINAL)
  Q_PROPERTY(QString userId READ userId CONSTANT FINAL)

 public:
  explicit MyQrCodeState(QObject* parent = nullptr);
  QString link() const { return link_; }
  int waitingRequests() const { return waiting_; }
  QString userId() const;
  Q_INVOKABLE void openRequests();

 signals:
  void changed();

 private:
  void read();
  QString link_;
  int waiting_ = 0;
  std::vector<provider::Subscription> subs_;
};

}  // namespace korvella::app::friends
