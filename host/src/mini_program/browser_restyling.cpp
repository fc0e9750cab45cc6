/*
 * Turns windows whose title equals an agreed marker into bare frameless ones, answering a method
 * call with how many it changed. The call handler checks the method name and the argument type
 * first, then hands the marker on as UTF-8 bytes.
 */
#include "host/src/mini_program/browser_restyling.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

namespace korvella::host::mini_program {

int restyleMarkedBrowserWindows(const QByteArray& markerUtf8) {
  // Each byte of the marker becomes one character, as the callers agreed; non-ASCII markers therefore never match.
  QString marker;
  marker.reserve(markerUtf8.size());
  // Going through uchar stops sign extension: byte 0xC3 becomes U+00C3, not U+FFC3 where char is
  // signed.
  for (const char byte : markerUtf8) marker.append(QChar(ushort(uchar(byte))));
  int count = 0;
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (window->objectName() != QLatin1String(kInAppBrowserWindowName)) continue;
    if (window->title() != marker) continue;
    // The decoration hints are cleared as well, while unrelated flags stay as they were.
    window->setFlags((window->flags() & ~(Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)) |
                     Qt::FramelessWindowHint);
    window->setTitle(QString());
    ++count;
  }
  return count;
}

void handleBrowserRestylingCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
  if (call.method != QLatin1String("setMiniProgramWindowsBorderless")) {
    result->notImplemented();
    return;
  }
  const auto* marker = call.arguments.get<QString>();
  if (!marker) {
    result->error(QStringLiteral("invalid_argument"), QStringLiteral("Expected a mini-program window marker."));
    return;
  }
  // No match is still a success, with 0.
  result->success(int32_t(restyleMarkedBrowserWindows(marker->toUtf8())));
}

}  // namespace korvella::host::mini_program
