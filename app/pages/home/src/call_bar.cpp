/*
 * Feeds the bar that shows a running call: whether it is visible, its title, its running time and
 * the camera state. The constructor subscribes to the current room, the local participant and the
 * camera, and each update is stored and announced through changed(). The running time is announced
 * separately through timeChanged(), once a second.
 */
#include "app/pages/home/src/call_bar.h"

#include <QtCore/QDateTime>

#include <chrono>
#include <stdexcept>

#include "app/utils/call/video_room.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/opening/channel_opener.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::home {

// A missing, empty or blank room id hides the bar, and so does being a visitor.
bool callBarShown(bool visitor, const std::optional<std::string>& roomId) {
  return !visitor && roomId && !QString::fromStdString(*roomId).trimmed().isEmpty();
}

// A join time of 0 or less counts as not joined yet, the same as none.
bool callConnecting(std::optional<std::int64_t> joinedAt) { return !joinedAt || *joinedAt < 1; }

// If the clock reads earlier than the start, the last value is kept: start 5000, now 4000 and last
// 3000 give 3000, not -1000.
std::int64_t callElapsed(std::optional<std::int64_t> start, std::int64_t now, std::int64_t last) {
  if (!start || *start == 0) return 0;
  const std::int64_t elapsed = now - *start;
  return elapsed < 0 ? last : elapsed;
}

QString callTimeText(std::int64_t elapsedMs) {
  return utils::DateTimeFormatter::formatDuration(std::chrono::milliseconds(elapsedMs));
}

struct CallBarModel::Links {
  provider::Subscription room, local, camera;
};

CallBarModel::CallBarModel(QObject* parent) : QObject(parent), links_(std::make_unique<Links>()) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &CallBarModel::tick);
  auto* c = provider::Container::root();
  // Without a root container nothing is subscribed, so no room id arrives and the bar stays
  // hidden.
  if (!c) return;
  links_->room = c->listen(
      bl::currentRoomIdProvider,
      [this](const auto*, const std::optional<std::string>& id) {
        roomId_ = id;
        emit changed();
      },
      true);
  links_->local = c->listen(
      bl::currentLocalParticipantProvider,
      [this](const auto*, const std::optional<bl::CallParticipant>& me) {
        joinedAt_ = me ? std::optional<std::int64_t>(me->joined) : std::nullopt;
        // The call counts from the local participant's joining.
        if (joinedAt_ != start_) {
          start_ = joinedAt_;
          restartTimer();
        }
        emit changed();
      },
      true);
  links_->camera = c->listen(
      bl::currentMyCameraOnProvider,
      [this](const auto*, bool on) {
        cameraOn_ = on;
        emit changed();
      },
      true);
}

// Defined here because destroying links_ needs the complete Links type.
CallBarModel::~CallBarModel() = default;

void CallBarModel::setVisitor(bool on) {
  if (on == visitor_) return;
  visitor_ = on;
  emit changed();
}

bool CallBarModel::shown() const { return callBarShown(visitor_, roomId_); }

// Tries the channel's name, then the direct message's own name, then the recipient's display name.
QString CallBarModel::name() const {
  if (!roomId_) return {};
  if (const auto channel = bl::channelOf(*roomId_)) return QString::fromStdString(channel->name);
  const auto dm = bl::dmChannelOf(*roomId_);
  if (!dm) return {};
  if (dm->name && !dm->name->empty()) return QString::fromStdString(*dm->name);
  if (auto* c = provider::Container::root(); c && !dm->recipient.empty())
    if (const auto user = c->read(bl::userProvider(dm->recipient))) return bl::displayName(*user);
  return {};
}

void CallBarModel::restartTimer() {
  timer_.stop();
  // Cleared before tick(), so a start time ahead of the clock shows 0 rather than the previous
  // call's time.
  elapsed_ = 0;
  tick();
  if (start_ && *start_ != 0) timer_.start();
}

void CallBarModel::tick() {
  elapsed_ = callElapsed(start_, QDateTime::currentMSecsSinceEpoch(), elapsed_);
  emit timeChanged();
}

void CallBarModel::openChannel() const {
  auto* c = provider::Container::root();
  if (!c || !roomId_) return;
  // The lambda captures nothing: its arguments are copied into the coroutine, which may outlive
  // both this call and the model.
  [](std::string id, provider::Container* container) -> QCoro::Task<> {
    co_await opening::openChannel(std::move(id), *container);
  }(*roomId_, c);
}

// The user's own hang-up: through the coordinator, so the service hears that the call ended, as the call page's
// button does (an end notice alone only closed the local session).
void CallBarModel::hangUp() const {
  // Reads the room at the moment of the press instead of using roomId_.
  auto* c = provider::Container::root();
  if (!c) return;
  const std::optional<std::string> room = c->read(bl::currentRoomIdProvider);
  if (!room) return;
  [](provider::Container* container, std::string id) -> QCoro::Task<> {
    try {
      (void)co_await call::HangupCoordinator::userHangUp(*container, std::move(id));
    } catch (const std::exception& e) {
      // Nobody awaits this task, so a failure has to be caught and logged here.
      log::warning(std::string("Hang-up failed: ") + e.what());
    }
  }(c, *room);
}

}  // namespace korvella::home
