// Named in-process method channels between the host and the application.
//
// A call is delivered to the other side's handler on a later turn of the event loop and is answered exactly once:
// success(value), error(code, message, details) or notImplemented(). The answer also arrives on a later turn.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <coroutine>
#include <functional>
#include <memory>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "engine/src/channel_value.h"
#include "engine/src/export.h"

namespace korvella::engine {

struct MethodCall {
  QString method;
  ChannelValue arguments;
};

struct MethodReply {
  enum class Kind { success, error, notImplemented };
  Kind kind = Kind::notImplemented;
  ChannelValue value;  // the result on success, the details on error
  QString code;
  QString message;
};

// A platform-side failure seen by the awaiting side.
class KORVELLA_ENGINE_EXPORT PlatformError : public std::runtime_error {
 public:
  PlatformError(QString code, QString message, ChannelValue details = {});
  const QString& code() const { return code_; }
  const QString& message() const { return message_; }
  const ChannelValue& details() const { return details_; }

 private:
  QString code_;
  QString message_;
  ChannelValue details_;
};

// The other side has no handler for the channel or does not know the method.
class KORVELLA_ENGINE_EXPORT NotImplementedError : public PlatformError {
 public:
  NotImplementedError(const QString& channel, const QString& method);
};

// Programming errors of channel users (answering twice). In debug builds they go to the hook, which by default
// aborts; tests install a counting hook. Release builds log and ignore them.
using ProgrammingErrorHook = void (*)(const char* what);
KORVELLA_ENGINE_EXPORT ProgrammingErrorHook setProgrammingErrorHook(ProgrammingErrorHook hook);
KORVELLA_ENGINE_EXPORT void reportProgrammingError(const char* what);

class KORVELLA_ENGINE_EXPORT MethodResult {
 public:
  using Sink = std::function<void(MethodReply)>;
  explicit MethodResult(Sink sink);
  // Destroyed without an answer: the caller gets not-implemented rather than waiting for ever.
  ~MethodResult();
  MethodResult(const MethodResult&) = delete;
  MethodResult& operator=(const MethodResult&) = delete;

  void success(ChannelValue value = {});
  void error(const QString& code, const QString& message = {}, ChannelValue details = {});
  void notImplemented();
  bool answered() const { return answered_; }

 private:
  void answer(MethodReply reply);
  Sink sink_;
  bool answered_ = false;
};

using MethodCallHandler = std::function<void(const MethodCall&, std::unique_ptr<MethodResult>)>;
using ReplyCallback = std::function<void(const MethodReply&)>;

// Routes calls by channel name between the two sides.
class KORVELLA_ENGINE_EXPORT Messenger : public QObject {
  Q_OBJECT
 public:
  enum class Side { host, app };
  explicit Messenger(QObject* parent = nullptr);

  // Handler for calls that arrive at `side` on `channel`; an empty handler removes it.
  void setHandler(Side side, const QString& channel, MethodCallHandler handler);
  bool hasHandler(Side side, const QString& channel) const;
  // Sends a call from `from` to the other side.
  void send(Side from, const QString& channel, MethodCall call, ReplyCallback reply = {});

 private:
  std::map<std::pair<Side, QString>, std::shared_ptr<MethodCallHandler>> handlers_;
};

class KORVELLA_ENGINE_EXPORT MethodChannel {
 public:
  MethodChannel(Messenger* messenger, QString name, Messenger::Side side);
  ~MethodChannel();
  MethodChannel(const MethodChannel&) = delete;
  MethodChannel& operator=(const MethodChannel&) = delete;

  const QString& name() const { return name_; }
  void setMethodCallHandler(MethodCallHandler handler);
  void invokeMethod(const QString& method, ChannelValue arguments = {}, ReplyCallback reply = {});
  // Awaits the answer; an error answer throws PlatformError, not-implemented throws NotImplementedError.
  QCoro::Task<ChannelValue> call(QString method, ChannelValue arguments = {});

 private:
  QPointer<Messenger> messenger_;
  QString name_;
  Messenger::Side side_;
  bool ownsHandler_ = false;
};

}  // namespace korvella::engine
