// An application library that opens one mini-program window when a link arrives, so the program's on-demand
// browser can be driven from outside: it opens the window at the link's address, asks the page for its title once
// the page has posted a bridge message, then closes the window. Every step is printed as "app: ..." on stderr.
#include <QtCore/QElapsedTimer>

#include <cstdio>
#include <memory>

#include "engine/src/app_entry.h"
#include "engine/src/method_channel.h"

namespace {

using namespace korvella::engine;

void trace(const QString& line) {
  // QString holds UTF-16, so the line is converted to UTF-8 bytes. The temporary array lives until
  // the call ends, which is long enough for its pointer.
  std::fprintf(stderr, "app: %s\n", line.toUtf8().constData());
  std::fflush(stderr);
}

// Puts a reply into one line for the trace: a success shows its value, an error its code but not
// its message. The third kind leaves the switch and takes the return after it.
QString replyText(const MethodReply& reply) {
  switch (reply.kind) {
    case MethodReply::Kind::success:
      return QStringLiteral("success ") + reply.value.debugText();
    case MethodReply::Kind::error:
      return QStringLiteral("error ") + reply.code;
    case MethodReply::Kind::notImplemented:
      break;
  }
  return QStringLiteral("notImplemented");
}

struct Driver {
  std::unique_ptr<MethodChannel> appLinks;
  std::unique_ptr<MethodChannel> windows;
  std::unique_ptr<MethodChannel> windowManager;
  QElapsedTimer sinceOpen;
  // True once the page of the current window has been asked for its title. Later bridge messages
  // are then traced but start no second evaluation and no second close; open() clears it for the
  // next link.
  bool asked = false;

  // The flag and the timer are set before the request goes out, so the time printed later includes
  // the making of the window as well as the loading of its page.
  void open(const QString& url) {
    asked = false;
    sinceOpen.start();
    windows->invokeMethod(QStringLiteral("openWindow"),
                          ChannelMap{{"windowId", "mini-1"},
                                     {"url", url},
                                     {"coreSource", ""},
                                     {"hostChromeSource", ""},
                                     {"frame", ChannelMap{{"x", 0.0}, {"y", 0.0}, {"width", 480.0}, {"height", 640.0}}},
                                     {"minSize", ChannelMap{{"width", 200.0}, {"height", 200.0}}}},
                          [](const MethodReply& reply) { trace(QStringLiteral("open: ") + replyText(reply)); });
  }
  // Reached by two ways: a load error, and the reply to the title question.
  void close() {
    windows->invokeMethod(QStringLiteral("closeWindow"), ChannelMap{{"windowId", "mini-1"}},
                          [](const MethodReply& reply) { trace(QStringLiteral("close: ") + replyText(reply)); });
  }
  // Takes each call the host makes on the window channel. A load error closes the window at once,
  // as no title can be asked for; the first bridge message leads to the evaluation instead. Other
  // events are just traced.
  void onEvent(const MethodCall& call) {
    trace(QStringLiteral("event %1 %2").arg(call.method, call.arguments.debugText()));
    if (call.method == QLatin1String("onLoadError")) {
      close();
    } else if (call.method == QLatin1String("onBridgeMessage") && !asked) {
      asked = true;
      // Nanoseconds over 1e6 give milliseconds with a fraction, printed with one decimal: 12345678
      // ns reads as 12.3 ms.
      trace(QStringLiteral("first page message after %1 ms").arg(sinceOpen.nsecsElapsed() / 1e6, 0, 'f', 1));
      windows->invokeMethod(QStringLiteral("evaluateJavaScript"),
                            ChannelMap{{"windowId", "mini-1"}, {"source", "document.title"}},
                            [this](const MethodReply& reply) {
                              trace(QStringLiteral("evaluate: ") + replyText(reply));
                              // Closes whatever kind of reply came, so a refused evaluation does
                              // not leave the window open.
                              close();
                            });
    }
  }
};

// Made on first use and kept until the process exits, so the channels outlive korvella_app_main()
// and the handlers need no captured pointer.
Driver& driver() {
  static Driver instance;
  return instance;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int korvella_app_main(const KorvellaAppContext* context, int,
                                                                        const char* const*) {
  // Nothing of the context but its version is read until the version matches; 2 tells the caller
  // that the context cannot be used.
  if (!context || context->version != KORVELLA_APP_CONTEXT_VERSION || !context->messenger) return 2;
  auto* messenger = static_cast<Messenger*>(context->messenger);
  Driver& d = driver();
  d.windows = std::make_unique<MethodChannel>(messenger, QStringLiteral("korvella/desktop_mini_program_native_window"),
                                              Messenger::Side::app);
  d.windows->setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    driver().onEvent(call);
    result->success();
  });
  d.appLinks = std::make_unique<MethodChannel>(messenger, QStringLiteral("korvella/app_links"), Messenger::Side::app);
  d.appLinks->setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    // A call of another name, or one whose arguments hold no string, opens nothing but is still
    // answered with success below.
    if (const auto* link = call.arguments.get<QString>(); link && call.method == QLatin1String("onAppLink"))
      driver().open(*link);
    result->success();
  });
  // Shown like the real application's window, so the program's memory compares with it.
  d.windowManager =
      std::make_unique<MethodChannel>(messenger, QStringLiteral("korvella/window_manager"), Messenger::Side::app);
  d.windowManager->invokeMethod(QStringLiteral("show"));
  trace(QStringLiteral("started"));
  // The work goes on after this return: links and window events arrive through the handlers set
  // above.
  return 0;
}
