/*
 * Passes the tiles' requests on to the providers of the root container, looked up anew on each
 * call; without one a command does nothing. Share commands go to the command service, full screen,
 * members and controls to the video room's notifier, and the participants filter to the user
 * preferences. The awaited ones run on as coroutines after the method has returned, so QML gets no
 * result from them.
 */
#include "app/pages/video_room/views/video_room_commands.h"

#include <qcoro/qcorotask.h>

#include "app/pages/video_room/components/screen_share_controls.h"
#include "app/pages/video_room/components/video_room_grid_layout.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "video_room/src/application/video_room_command_service.h"

namespace korvella::call {
namespace {

provider::Container* rootContainer() { return provider::Container::root(); }

// Starts a command and lets it run on its own. Only std::exception is dropped; run() is called
// inside the try, so a throw before its first wait is caught as well.
template <class F>
void runDroppingErrors(F command) {
  // The command is a parameter and not a capture: a coroutine's frame keeps its parameters, but
  // this temporary lambda is gone once the statement ends, and captures would dangle after the
  // first wait.
  [](F run) -> QCoro::Task<> {
    try {
      co_await run();
    } catch (const std::exception&) {
      // The engine tells a refused or failed share itself.
    }
  }(std::move(command));
}

}  // namespace

void VideoRoomCommands::stopSharing() const {
  auto* c = rootContainer();
  if (!c) return;
  const std::string reason = l10n::tr().screenShareTakenOver().toStdString();
  // `reason` is captured by value, as the command may still run when this method has returned.
  runDroppingErrors([c, reason] { return c->notifier(video_room::videoRoomCommandServiceProvider).toggleContentShare(reason); });
}

void VideoRoomCommands::changeScreen() const {
  auto* c = rootContainer();
  if (!c) return;
  runDroppingErrors([c] { return c->notifier(video_room::videoRoomCommandServiceProvider).changeSharedScreen(); });
}

void VideoRoomCommands::setContentSharePaused(const QString& attendeeId, bool paused) const {
  if (auto* c = rootContainer())
    c->notifier(video_room::videoRoomCommandServiceProvider).setContentSharePaused(attendeeId.toStdString(), paused);
}

void VideoRoomCommands::watchContentShare(const QString& attendeeId, const QString& userId, bool paused) const {
  setContentSharePaused(attendeeId, paused);
  // `paused` is the state asked for: false resumes the share and opens it big, true pauses it and
  // leaves the full screen as it is.
  if (!paused) enterFullscreen(attendeeId, userId);
}

void VideoRoomCommands::enterFullscreen(const QString& tileId, const QString& userId) const {
  if (auto* c = rootContainer())
    c->notifier(bl::videoRoomProvider)
        .enterFullscreen(tileId.toStdString(), {},
                         userId.isEmpty() ? std::nullopt : std::optional(userId.toStdString()));
}

void VideoRoomCommands::exitFullscreen() const {
  if (auto* c = rootContainer()) c->notifier(bl::videoRoomProvider).exitFullscreen();
}

void VideoRoomCommands::toggleShowMembers() const {
  if (auto* c = rootContainer()) c->notifier(bl::videoRoomProvider).toggleShowMembers();
}

void VideoRoomCommands::toggleHud() const {
  if (auto* c = rootContainer()) c->notifier(bl::videoRoomProvider).toggleHud();
}

void VideoRoomCommands::showAllAttendees() const {
  auto* c = rootContainer();
  if (!c) return;
  const auto& prefs = c->read(bl::userPrefsProvider);
  // While the preferences have no value the flags are nullopt, not 0, and the rule below picks the
  // starting point.
  const std::optional<std::int64_t> flags =
      prefs.valueOrNull() ? std::optional(prefs.valueOrNull()->media.flags) : std::nullopt;
  // The whole number is written back, not one bit, so the other media flags depend on the value
  // just read.
  const std::int64_t next = mediaFlagsShowingAllAttendees(flags);
  // The container and value are parameters for the same reason as in runDroppingErrors. Here a
  // failure is logged.
  [](provider::Container* container, std::int64_t value) -> QCoro::Task<> {
    try {
      co_await container->notifier(bl::userPrefsProvider)
          .userUpdateFields(nlohmann::ordered_json{{"media", {{"flags", value}}}});
    } catch (const std::exception& e) {
      // The store has put the preference back; the view stays as it was.
      log::warning(std::string("Showing all attendees failed: ") + e.what());
    }
  }(c, next);
}

QVariantList VideoRoomCommands::contentShareMenu(bool ownShare, bool paused) const {
  const auto& t = l10n::tr();
  QVariantList out;
  // The rule gives the entries and their order. `kind` is the fixed key to act on, `label` the
  // translated text; a new enum value without a case here would add no row.
  for (ContentShareEntry e : contentShareMenuEntries(ownShare, paused)) {
    switch (e) {
      case ContentShareEntry::stopSharing:
        out.push_back(QVariantMap{{"kind", "stopSharing"}, {"label", t.callStopSharingEntry()}, {"dangerous", true}});
        break;
      case ContentShareEntry::changeScreen:
        out.push_back(QVariantMap{{"kind", "changeScreen"}, {"label", t.callChangeScreen()}, {"dangerous", false}});
        break;
      case ContentShareEntry::viewShare:
        out.push_back(QVariantMap{{"kind", "viewShare"}, {"label", t.callViewShare()}, {"dangerous", false}});
        break;
      case ContentShareEntry::stopWatching:
        out.push_back(QVariantMap{{"kind", "stopWatching"}, {"label", t.callStopWatching()}, {"dangerous", true}});
        break;
    }
  }
  return out;
}

}  // namespace korvella::call
