// The bar over the user bar while the user is in a call: whether it is connected yet, how long it has run, the
// call's name (a click opens its channel), and the hang-up. Never shown in a preview.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace korvella::home {

bool callBarShown(bool visitor, const std::optional<std::string>& roomId);
// "Connecting..." until the local participant has a joined time.
bool callConnecting(std::optional<std::int64_t> joinedAt);
// The running time from `start` (ms since the epoch): 0 without a start; a start in the future (another clock)
// keeps the last value.
std::int64_t callElapsed(std::optional<std::int64_t> start, std::int64_t now, std::int64_t last);
// mm:ss under an hour, hh:mm:ss from one hour on.
QString callTimeText(std::int64_t elapsedMs);

class CallBarModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool visitor READ visitor WRITE setVisitor NOTIFY changed FINAL)
  Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
  Q_PROPERTY(bool connecting READ connecting NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(bool cameraOn READ cameraOn NOTIFY changed FINAL)
  // Empty while the call has no start time.
  Q_PROPERTY(QString time READ time NOTIFY timeChanged FINAL)
 public:
  explicit CallBarModel(QObject* parent = nullptr);
  ~CallBarModel() override;

  bool visitor() const { return visitor_; }
  void setVisitor(bool on);
  bool shown() const;
  bool connecting() const { return callConnecting(joinedAt_); }
  QString name() const;
  bool cameraOn() const { return cameraOn_; }
  QString time() const { return start_ && *start_ != 0 ? callTimeText(elapsed_) : QString(); }

  Q_INVOKABLE void openChannel() const;
  Q_INVOKABLE void hangUp() const;

 signals:
  void changed();
  void timeChanged();

 private:
  void restartTimer();
  void tick();

  struct Links;
  std::unique_ptr<Links> links_;
  bool visitor_ = false;
  std::optional<std::string> roomId_;
  std::optional<std::int64_t> joinedAt_;
  std::optional<std::int64_t> start_;
  bool cameraOn_ = false;
  std::int64_t elapsed_ = 0;
  QTimer timer_;
};

}  // namespace korvella::home
