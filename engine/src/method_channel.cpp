/*
 * Carries method calls between two sides of one process over the Qt event loop. A channel hands
 * its call to the messenger, which queues it, finds the handler registered for the opposite side
 * under the same name, and gives it a MethodResult. The answer taken from that result is queued
 * back to the caller's callback, or resumes a coroutine waiting in call(), which turns error
 * replies into exceptions. Handlers are looked up on delivery, so one set after send() but before
 * that turn still serves the call.
 */
#include "engine/src/method_channel.h"

#include <QtCore/QMetaObject>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <QtCore/QtGlobal>

namespace korvella::engine {

namespace {

void abortOnProgrammingError(const char* what) {
  std::fprintf(stderr, "programming error: %s\n", what);
  std::abort();
}

std::atomic<ProgrammingErrorHook> programmingErrorHook{&abortOnProgrammingError};

Messenger::Side otherSide(Messenger::Side side) {
  return side == Messenger::Side::host ? Messenger::Side::app : Messenger::Side::host;
}

}  // namespace

// The base is built first, so its text, such as "E_BAD: bad thing", is joined before code and
// message are moved into the members.
PlatformError::PlatformError(QString code, QString message, ChannelValue details)
    : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
      code_(std::move(code)),
      message_(std::move(message)),
      details_(std::move(details)) {}

NotImplementedError::NotImplementedError(const QString& channel, const QString& method)
    : PlatformError(QStringLiteral("notImplemented"),
                    QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel)) {}

// Returns the former hook so that a caller can put it back; null restores the aborting default.
ProgrammingErrorHook setProgrammingErrorHook(ProgrammingErrorHook hook) {
  return programmingErrorHook.exchange(hook ? hook : &abortOnProgrammingError);
}

void reportProgrammingError(const char* what) {
#ifndef NDEBUG
  programmingErrorHook.load()(what);
#else
  qCritical("programming error: %s", what);
#endif
}

MethodResult::MethodResult(Sink sink) : sink_(std::move(sink)) {}

MethodResult::~MethodResult() {
  // A default MethodReply has the kind notImplemented, so the empty braces are a complete answer.
  if (!answered_) answer({});
}

void MethodResult::success(ChannelValue value) { answer({MethodReply::Kind::success, std::move(value), {}, {}}); }

void MethodResult::error(const QString& code, const QString& message, ChannelValue details) {
  answer({MethodReply::Kind::error, std::move(details), code, message});
}

void MethodResult::notImplemented() { answer({}); }

void MethodResult::answer(MethodReply reply) {
  if (answered_) {
    reportProgrammingError("a method call was answered more than once");
    return;
  }
  // Set before the sink runs, so a sink that answers again is reported instead of being run twice.
  answered_ = true;
  if (sink_) sink_(std::move(reply));
}

Messenger::Messenger(QObject* parent) : QObject(parent) {}

void Messenger::setHandler(Side side, const QString& channel, MethodCallHandler handler) {
  if (handler)
    handlers_[{side, channel}] = std::make_shared<MethodCallHandler>(std::move(handler));
  else
    handlers_.erase({side, channel});
}

bool Messenger::hasHandler(Side side, const QString& channel) const { return handlers_.count({side, channel}) > 0; }

void Messenger::send(Side from, const QString& channel, MethodCall call, ReplyCallback reply) {
  auto shared = std::make_shared<MethodCall>(std::move(call));
  // Shared because the callback must outlive both this function and the queued delivery: a handler
  // may keep its result and answer much later.
  auto callback = std::make_shared<ReplyCallback>(std::move(reply));
  const Side to = otherSide(from);
  QPointer<Messenger> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, to, channel, shared, callback] {
        // The answer travels back on a later turn as well, whenever the handler gives it.
        auto sink = [self, callback](MethodReply answer) {
          // Without a callback, or once the messenger is gone, the answer is dropped.
          if (!*callback || !self) return;
          auto boxed = std::make_shared<MethodReply>(std::move(answer));
          QMetaObject::invokeMethod(
              self.data(), [callback, boxed] { (*callback)(*boxed); }, Qt::QueuedConnection);
        };
        auto result = std::make_unique<MethodResult>(std::move(sink));
        auto it = self->handlers_.find({to, channel});
        if (it == self->handlers_.end()) return;  // the result's destructor answers not-implemented
        auto handler = it->second;                // keeps the handler alive if it replaces itself
        (*handler)(*shared, std::move(result));
      },
      Qt::QueuedConnection);
}

MethodChannel::MethodChannel(Messenger* messenger, QString name, Messenger::Side side)
    : messenger_(messenger), name_(std::move(name)), side_(side) {}

MethodChannel::~MethodChannel() {
  // A channel that only makes calls has no handler of its own, so destroying it leaves the
  // registered ones alone.
  if (ownsHandler_ && messenger_) messenger_->setHandler(side_, name_, {});
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
  if (!messenger_) return;
  // Tested before the move below, which leaves the handler's state unspecified.
  ownsHandler_ = static_cast<bool>(handler);
  messenger_->setHandler(side_, name_, std::move(handler));
}

void MethodChannel::invokeMethod(const QString& method, ChannelValue arguments, ReplyCallback reply) {
  if (!messenger_) return;
  messenger_->send(side_, name_, {method, std::move(arguments)}, std::move(reply));
}

namespace channel_detail {

struct ReplyAwaiter {
  MethodChannel* channel;
  QString method;
  ChannelValue arguments;
  std::shared_ptr<std::optional<MethodReply>> reply = std::make_shared<std::optional<MethodReply>>();

  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    // The lambda shares the slot and must fill it before resuming, since await_resume() reads it
    // at once and takes an empty slot for not-implemented. The coroutine then continues inside
    // this reply callback.
    auto slot = reply;
    channel->invokeMethod(method, std::move(arguments), [slot, handle](const MethodReply& answer) {
      *slot = answer;
      handle.resume();
    });
  }
  MethodReply await_resume() { return reply->value_or(MethodReply{}); }
};

}  // namespace channel_detail

QCoro::Task<ChannelValue> MethodChannel::call(QString method, ChannelValue arguments) {
  // Copied because the channel may be destroyed while the call waits; nothing after the await
  // touches its members.
  const QString channelName = name_;
  // A named awaiter: GCC 12 mishandles non-trivial temporaries inside co_await expressions.
  channel_detail::ReplyAwaiter awaiter{this, method, std::move(arguments)};
  MethodReply reply = co_await awaiter;
  switch (reply.kind) {
    case MethodReply::Kind::success:
      co_return reply.value;
    case MethodReply::Kind::error:
      throw PlatformError(reply.code, reply.message, reply.value);
    case MethodReply::Kind::notImplemented:
      break;
  }
  throw NotImplementedError(channelName, method);
}

}  // namespace korvella::engine
