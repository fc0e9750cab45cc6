// The community-wide pause of the code list: the pause end, the rows' enabled flag and the 1 s countdown that
// turns them back on once the end has passed.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "app/mixins/invitation_rules.h"

namespace korvella::mixins {

class InvitationPause : public QObject {
  Q_OBJECT
 public:
  using Clock = std::function<QDateTime()>;
  // `clock`: the service-aligned time unless a test gives its own.
  explicit InvitationPause(std::string communityId, Clock clock = {}, QObject* parent = nullptr);

  // The pause end a page of codes reported; starts the countdown while it lies ahead.
  void setPausedAt(const std::optional<QDateTime>& pausedAt);
  // 0 ends a running pause, any other value pauses for that many hours. A refusal shows the service's message
  // and changes nothing.
  QCoro::Task<> choose(int hours);

  const PauseState& state() const { return state_; }
  std::vector<PauseOption> options() const { return pauseOptions(state_.running()); }
  QString subtitle() const { return pauseSubtitle(state_); }
  bool counting() const { return timer_.isActive(); }
  // One countdown step, as the timer makes it each second.
  void tick();

 signals:
  void changed();

 private:
  void restart();

  std::string communityId_;
  Clock clock_;
  std::optional<QDateTime> pausedAt_;
  PauseState state_;
  QTimer timer_;
};

}  // namespace korvella::mixins
