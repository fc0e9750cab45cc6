// Opens addresses with the desktop's default handler; a refused address is an error, not a silent success.
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

namespace {

// Parses the "url" argument in one place for both channel calls, so "canLaunch" and "launch" agree
// on what is acceptable. An empty QUrl stands for every refusal: argument missing, malformed or
// without a scheme.
QUrl strictUrl(const engine::MethodCall& call) {
  const auto* text = call.arguments["url"].get<QString>();
  if (!text) return {};
  const QUrl url(*text, QUrl::StrictMode);
  // "docs/page" is a valid relative reference, so only the scheme test turns it away.
  return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

}  // namespace

void registerUrlLauncherPlugin(PluginRegistrar* registrar) {
  serveChannel(
      registrar, QStringLiteral("korvella/url_launcher"),
      {{QStringLiteral("canLaunch"), [](const engine::MethodCall& call,
                                        engine::MethodResult& result) { result.success(!strictUrl(call).isEmpty()); }},
       {QStringLiteral("launch"), [](const engine::MethodCall& call, engine::MethodResult& result) {
          const QUrl url = strictUrl(call);
          if (url.isEmpty()) return result.error(QStringLiteral("argument_error"), QStringLiteral("Invalid URL"));
          // A desktop that cannot open the address gives a successful reply holding false; the
          // error is kept for refused input.
          result.success(QDesktopServices::openUrl(url));
        }}});
}

}  // namespace korvella::plugins
