/*
 * Builds the failure records for a page load and decides which navigations the browser may make.
 * Each builder pairs a stage with a message and, where there is one, the original exception, so a
 * caller can show the text and still rethrow the cause. decideNavigation settles subframes and
 * empty addresses itself and leaves the origin comparison to evaluateMainFrameNavigation.
 */
#include "quill_editor/host/web_view_failure.h"

#include "quill_editor/controller/rich_text_editor_controller.h"

namespace korvella::quill {

namespace {

// An exception_ptr can only be inspected by rethrowing it. Null gives an empty text, and a thrown
// value not derived from std::exception gives a fixed one.
QString errorText(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

// QUrl reports -1 when the address names no port, so http without a port and http with port 80
// both come out as 80 and compare equal. Other schemes without a port stay at -1.
int defaultPort(const QUrl& url) {
  if (url.port() >= 0) return url.port();
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("ws")) return 80;
  if (scheme == QLatin1String("https") || scheme == QLatin1String("wss")) return 443;
  return -1;
}

}  // namespace

QString stageName(RichTextWebViewFailureStage stage) {
  // Indexed by the enum's value, so the order must match the declaration: navigation is 6 and
  // takes the seventh name. A new stage needs its name at the same position, or the lookup gives a
  // wrong name or runs past the end.
  static const char* names[] = {"runtimeMissing",         "environmentCreation",   "webViewCreation",
                                "hostSurfaceReadyTimeout", "runtimeMaterialization", "localServer",
                                "navigation",             "protocolReadyTimeout",  "draftMediaRestore",
                                "channelInitialization",  "runtimeMismatch",       "unsupportedBrowser"};
  return QString::fromLatin1(names[static_cast<int>(stage)]);
}

QString RichTextWebViewFailure::toString() const {
  return QStringLiteral("RichTextWebViewFailure(") + stageName(stage) + QStringLiteral(": ") + message +
         QLatin1Char(')');
}


RichTextWebViewFailure runtimeMissingFailure(std::exception_ptr error) {
  return {RichTextWebViewFailureStage::runtimeMissing, QStringLiteral("WebView2 Evergreen Runtime is not installed."),
          {}, error};
}

RichTextWebViewFailure environmentCreationFailure(std::exception_ptr error) {
  return {RichTextWebViewFailureStage::environmentCreation,
          QStringLiteral("Failed to create the rich-text WebView2 environment."), {}, error};
}

RichTextWebViewFailure surfaceReadyTimeoutFailure(std::chrono::milliseconds waited) {
  return {RichTextWebViewFailureStage::hostSurfaceReadyTimeout,
          QStringLiteral("Host surface was not ready within ") + QString::fromStdString(durationText(waited)) + QLatin1Char('.'), {}, nullptr};
}

RichTextWebViewFailure protocolReadyTimeoutFailure(std::chrono::milliseconds waited) {
  return {RichTextWebViewFailureStage::protocolReadyTimeout,
          QStringLiteral("Protocol ready event not received within ") + QString::fromStdString(durationText(waited)) + QLatin1Char('.'), {},
          nullptr};
}

RichTextWebViewFailure draftMediaRestoreFailure(std::exception_ptr error) {
  return {RichTextWebViewFailureStage::draftMediaRestore,
          QStringLiteral("Failed to restore local media after host retry."), {}, error};
}

RichTextWebViewFailure failureFromError(RichTextWebViewFailureStage stage, std::exception_ptr error) {
  return {stage, errorText(error), {}, error};
}

// The base class is initialised before failure_, so the text is built while the parameter is still
// whole; only then is it moved.
RichTextWebViewHostCreationException::RichTextWebViewHostCreationException(RichTextWebViewFailure failure)
    : std::runtime_error(("RichTextWebViewHostCreationException(" + failure.toString() + ")").toStdString()),
      failure_(std::move(failure)) {}

// Hosts are compared as text, without name lookup. With an allowed origin on port 5000, another
// path on that port is allowed, while the same host on port 5001 is handed off.
RichTextWebViewNavigationDecision evaluateMainFrameNavigation(const QUrl& allowedOrigin, const QUrl& url) {
  const bool same = url.scheme().compare(allowedOrigin.scheme(), Qt::CaseInsensitive) == 0 &&
                    url.host().compare(allowedOrigin.host(), Qt::CaseInsensitive) == 0 &&
                    defaultPort(url) == defaultPort(allowedOrigin);
  return same ? RichTextWebViewNavigationDecision::allow : RichTextWebViewNavigationDecision::cancelAndHandOff;
}

NavigationVerdict decideNavigation(bool isMainFrame, const QUrl& allowedOrigin, const QUrl& url) {
  if (!isMainFrame) return NavigationVerdict::allow;
  // With no origin set yet there is nothing to compare against, so the navigation is dropped
  // without a hand-off.
  if (allowedOrigin.isEmpty() || url.isEmpty()) return NavigationVerdict::cancel;
  return evaluateMainFrameNavigation(allowedOrigin, url) == RichTextWebViewNavigationDecision::allow
             ? NavigationVerdict::allow
             : NavigationVerdict::cancelAndHandOff;
}

}  // namespace korvella::quill
