/*
 * Holds the current incoming-call prompt from its first ring to its removal. Showing a prompt
 * clears the previous one, builds the new one and hands it to a port that puts it on screen, while
 * the prompt reads its channel record to fill in its texts. Accept, reject, a fast upward flick
 * and the time-out all go through dismissIncomingCallOverlay, which removes a desktop dialog at
 * once and lets a banner slide out first. The free functions and the prompts share one static set
 * of slots, and sound, time, layout and display are reached through replaceable ports.
 */
#include "app/utils/call/incoming_video_call.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <exception>

#include "app/utils/call/video_room.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/ringtone_audio_router.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/im/dms.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/host/ui_host.h"
#include "router/src/page_kind.h"

namespace korvella::call {

namespace {

constexpr std::chrono::milliseconds kRingTime{60'000};
constexpr std::chrono::milliseconds kSlideTime{200};

// Guarded pointers, because the objects can be deleted by their parents: a slot then reads as null
// instead of dangling. When no window could show the prompt, entry and prompt are the same object.
struct PromptSlots {
  QPointer<QObject> entry;
  QPointer<IncomingCallPrompt> prompt;
  // The banner whose slide a dismissal runs; the desktop dialog has none, so it goes at once.
  QPointer<IncomingCallPrompt> dismissal;
};
PromptSlots& promptSlots() {
  static PromptSlots s;
  return s;
}

void runRingtone(QCoro::Task<> task) {
  // The task is a parameter, not a capture, so it lives in the coroutine's frame. The closure
  // itself is gone at the end of this statement, while the ringtone task may still be running.
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      log::warning(std::string("[incomingCall] ringtone: ") + e.what());
    }
  }(std::move(task));
}

// Fills the unset ports on a copy and leaves the registered ones as they are. A port replaced
// later therefore counts from the next call, and a caller may replace just one, such as the clock.
IncomingCallPorts seams() {
  IncomingCallPorts p = incomingCallPorts();
  if (!p.startRingtone)
    p.startRingtone = [] { runRingtone(bl::RingtoneAudioRouter::instance().startCalleeRingtone()); };
  if (!p.stopRingtone) p.stopRingtone = [] { runRingtone(bl::RingtoneAudioRouter::instance().stopRingtone()); };
  if (!p.desktopLayout) p.desktopLayout = [] { return router::platform().isLandscape(); };
  if (!p.clock) p.clock = video_room::CallClock::system();
  if (!p.present)
    p.present = [](IncomingCallPrompt* prompt) -> QObject* {
      QQuickItem* layer = design::UiHost::instance()->layer();
      QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
      if (!engine) return nullptr;
      QQmlComponent component(
          engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/VideoRoom/IncomingCallEntry.qml")));
      // Initial properties are set before the component finishes creation, so its bindings find
      // the prompt from the start.
      QObject* entry = component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(layer)},
                                                              {QStringLiteral("prompt"), QVariant::fromValue(prompt)}});
      if (!entry) {
        log::error("[incomingCall] entry: " + component.errorString().toStdString());
        return nullptr;
      }
      // Keeps the JavaScript collector from deleting the entry, since retire does that. The
      // QObject parent set next frees it with the layer; the visual parent alone would not.
      QQmlEngine::setObjectOwnership(entry, QQmlEngine::CppOwnership);
      entry->setParent(layer);
      return entry;
    };
  return p;
}

// Takes the entry off the screen now; it is deleted once the event that removed it is done.
void retire(QObject* entry) {
  if (!entry) return;
  if (auto* item = qobject_cast<QQuickItem*>(entry)) {
    item->setVisible(false);
    item->setParentItem(nullptr);
  }
  // Deletion has to wait because a method of the prompt, which is the entry's child, may be what
  // led here and still be on the stack.
  entry->deleteLater();
}

}  // namespace

IncomingCallPorts& incomingCallPorts() {
  static IncomingCallPorts p;
  return p;
}

// The caller's name appears only in the group texts. The banner's group text ignores cameraOn.
QString incomingCallSubtitle(bool desktop, bool group, bool cameraOn, const QString& callerName) {
  const auto& t = l10n::tr();
  if (desktop) {
    if (group) return cameraOn ? t.callGroupInvitesVideo(callerName) : t.callGroupInvitesVoice(callerName);
    return cameraOn ? t.callInvitesToVideoCall() : t.callInvitesToVoiceCall();
  }
  if (group) return callerName + ":" + t.callInviteToGroupVoice();
  return cameraOn ? t.callSendsVideoRequest() : t.callSendsVoiceRequest();
}

LeavingReason rejectReasonOf(routes::VideoRoomSceneKind kind) {
  return kind == routes::VideoRoomSceneKind::directMessage ? LeavingReason::endCall : LeavingReason::hangUp;
}

// Runs before the slots name this prompt, as showIncomingCallOverlay fills them only after
// presenting it. With no root container the record is never read, so a desktop dialog gets neither
// ringing nor countdown.
IncomingCallPrompt::IncomingCallPrompt(IncomingCallOverlay overlay, bool desktop, QObject* parent)
    : QObject(parent), overlay_(std::move(overlay)), desktop_(desktop) {
  const IncomingCallPorts p = seams();
  if (!desktop_) {
    // The banner rings at once and counts down whether or not its record is known.
    countdown_ = p.clock->start(kRingTime, false, [] { dismissIncomingCallOverlay(); });
    promptSlots().dismissal = this;
    p.startRingtone();
  }
  if (auto* c = provider::Container::root()) {
    readRecord(*c);
    if (!known_)
      record_ = c->listen(bl::dmProvider(overlay_.channelId), [this](const auto*, const auto&) {
        if (auto* root = provider::Container::root()) readRecord(*root);
      });
  }
}

IncomingCallPrompt::~IncomingCallPrompt() {
  // Deletion is deferred, so a newer banner may already hold this slot; the comparison keeps it
  // from being cleared.
  if (promptSlots().dismissal == this) promptSlots().dismissal = nullptr;
}

void IncomingCallPrompt::readRecord(provider::Container& container) {
  // The record is taken once. Later changes to its name or icon do not reach the prompt.
  if (known_) return;
  const std::optional<models::DmChannelStruct> dm = container.read(bl::dmProvider(overlay_.channelId));
  if (!dm) return;
  known_ = true;
  group_ = dm->type == models::ChannelType::groupChat;
  groupName_ = QString::fromStdString(dm->name.value_or(std::string()));
  groupIcon_ = QString::fromStdString(dm->icon.value_or(std::string()));
  bl::UserDisplayNameKey key;
  key.userId = overlay_.callerId;
  key.channelId = overlay_.channelId;
  callerName_ = container.read(bl::userDisplayNameProvider(key)).value_or(QString());
  record_ = {};
  if (desktop_) {
    // The dialog's 60 seconds and its ringing start with the first build that can show it.
    const IncomingCallPorts p = seams();
    // This call reaches only the prompt in the slot, which is still empty during construction, so
    // the own countdown is reset as well. A record arriving 30 seconds after showing puts the
    // time-out at 90 seconds.
    cancelDesktopCallTime();
    countdown_.reset();
    countdown_ = p.clock->start(kRingTime, false, [] { dismissIncomingCallOverlay(); });
    p.startRingtone();
  }
  emit changed();
}

QString IncomingCallPrompt::subtitle() const {
  return incomingCallSubtitle(desktop_, group_, overlay_.cameraOn, callerName_);
}

QString IncomingCallPrompt::rejectTip() const { return group_ ? l10n::tr().callIgnore() : l10n::tr().callHangUpTip(); }

void IncomingCallPrompt::accept() {
  // Copied first, because the dismissal schedules the prompt and its stored callback for deletion.
  std::function<void()> onAccept = overlay_.accept;
  dismissIncomingCallOverlay();
  if (onAccept) onAccept();
}

void IncomingCallPrompt::reject() {
  // The leave runs on after this method returns, so the channel id is copied into the coroutine
  // rather than read from the prompt. A failed leave is logged and does not bring the prompt back.
  if (auto* c = provider::Container::root())
    [](provider::Container& container, std::string channelId) -> QCoro::Task<> {
      try {
        co_await rejectIncomingCall(container, std::move(channelId));
      } catch (const std::exception& e) {
        log::warning(std::string("[incomingCall] reject: ") + e.what());
      }
    }(*c, overlay_.channelId);
  dismissIncomingCallOverlay();
}

void IncomingCallPrompt::dragEnded(double velocityY) {
  if (velocityY < -100) dismissIncomingCallOverlay();
}

void IncomingCallPrompt::setDismissing() {
  // A second dismissal during the slide would otherwise restart its 200 ms.
  if (dismissing_) return;
  dismissing_ = true;
  countdown_.reset();
  // The slide removes only this prompt's entry: one shown meanwhile is not its to remove.
  QPointer<IncomingCallPrompt> self(this);
  countdown_ = seams().clock->start(kSlideTime, false, [self] {
    if (!self) return;
    if (promptSlots().dismissal == self) promptSlots().dismissal = nullptr;
    if (promptSlots().prompt == self) {
      removeOverlayEntry();
      return;
    }
    self->stop();
    retire(self->parent() ? self->parent() : self.data());
  });
  emit dismissingChanged();
}

void showIncomingCallOverlay(IncomingCallOverlay overlay) {
  // Must precede the new prompt: removal stops the ringtone, and a banner starts it in its
  // constructor, so the other order would silence the new call.
  removeOverlayEntry();
  const IncomingCallPorts p = seams();
  auto* prompt = new IncomingCallPrompt(std::move(overlay), p.desktopLayout());
  QObject* entry = p.present(prompt);
  if (entry) {
    prompt->setParent(entry);
  } else {
    log::warning("[incomingCall] no window shows the prompt");
    // The prompt stands in as its own entry, so a later removal still finds and deletes it.
    entry = prompt;
  }
  promptSlots().entry = entry;
  promptSlots().prompt = prompt;
}

void dismissIncomingCallOverlay() {
  seams().stopRingtone();
  IncomingCallPrompt* sliding = promptSlots().dismissal;
  // The slot can still name a removed banner awaiting deletion while a desktop dialog is current.
  // Comparing with the current prompt sends that case to immediate removal.
  if (!sliding || sliding != promptSlots().prompt) {
    removeOverlayEntry();
    return;
  }
  sliding->setDismissing();
}

void removeOverlayEntry() {
  seams().stopRingtone();
  PromptSlots& s = promptSlots();
  QPointer<QObject> entry = s.entry;
  // Timers and the record watch end here, since the object itself lives on until its deferred
  // deletion.
  if (s.prompt) s.prompt->stop();
  s.entry = nullptr;
  s.prompt = nullptr;
  retire(entry);
}

void cancelDesktopCallTime() {
  if (IncomingCallPrompt* prompt = promptSlots().prompt) prompt->cancelTimeout();
}

QCoro::Task<> rejectIncomingCall(provider::Container& container, std::string channelId) {
  VideoRoomSceneRequest request;
  request.channelId = QString::fromStdString(channelId);
  request.microphoneOn = true;
  request.cameraOn = false;
  request.switchChannel = true;
  request.entryMode = VideoRoomEntryMode::join;
  const VideoRoomSceneBinding binding = resolveVideoRoomSceneBinding(container, request);
  // A binding without a profile counts as a direct message, so its reason is endCall.
  const LeavingReason reason =
      rejectReasonOf(binding.profile ? binding.profile->kind() : routes::VideoRoomSceneKind::directMessage);
  co_await container.notifier(bl::callInfoProvider(binding.context.channelId)).leaveCall(reason);
}

IncomingCallPrompt* incomingCallPrompt() { return promptSlots().prompt; }

}  // namespace korvella::call
