// What can go wrong while the editor page loads, and the navigation rule that keeps the editor's browser on the
// page's own loopback origin.
#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>

namespace korvella::quill {

enum class RichTextWebViewFailureStage {
  runtimeMissing,
  environmentCreation,
  webViewCreation,
  hostSurfaceReadyTimeout,
  runtimeMaterialization,
  localServer,
  navigation,
  protocolReadyTimeout,
  draftMediaRestore,
  channelInitialization,
  runtimeMismatch,
  unsupportedBrowser,
};

QString stageName(RichTextWebViewFailureStage stage);

struct RichTextWebViewFailure {
  RichTextWebViewFailureStage stage = RichTextWebViewFailureStage::navigation;
  QString message;
  QMap<QString, QString> details;
  std::exception_ptr error;

  QString toString() const;
};

// The failures whose messages the host and the view write themselves.
RichTextWebViewFailure runtimeMissingFailure(std::exception_ptr error = nullptr);
RichTextWebViewFailure environmentCreationFailure(std::exception_ptr error);
RichTextWebViewFailure surfaceReadyTimeoutFailure(std::chrono::milliseconds waited);
RichTextWebViewFailure protocolReadyTimeoutFailure(std::chrono::milliseconds waited);
RichTextWebViewFailure draftMediaRestoreFailure(std::exception_ptr error);
// A failure of the given stage whose message is the error's own text.
RichTextWebViewFailure failureFromError(RichTextWebViewFailureStage stage, std::exception_ptr error);

class RichTextWebViewHostCreationException : public std::runtime_error {
 public:
  explicit RichTextWebViewHostCreationException(RichTextWebViewFailure failure);
  const RichTextWebViewFailure& failure() const { return failure_; }

 private:
  RichTextWebViewFailure failure_;
};

enum class RichTextWebViewNavigationDecision { allow, cancelAndHandOff };

// allow only for the same scheme, host and port (default ports filled in); path, query and fragment do not count.
RichTextWebViewNavigationDecision evaluateMainFrameNavigation(const QUrl& allowedOrigin, const QUrl& url);

// What the host does with a navigation the browser is about to make.
enum class NavigationVerdict { allow, cancel, cancelAndHandOff };
NavigationVerdict decideNavigation(bool isMainFrame, const QUrl& allowedOrigin, const QUrl& url);

}  // namespace korvella::quill
