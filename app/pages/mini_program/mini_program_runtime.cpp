#include "app/pages/mini_program/mini_program_runtime.h"

#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include "business_layer/src/utils/http_header_utils.h"

namespace korvella::mini_program {

QString displayModeName(MiniProgramDisplayMode mode) {
  switch (mode) {
    case MiniProgramDisplayMode::fullsize:
      return QStringLiteral("fullsize");
    case MiniProgramDisplayMode::compact:
      return QStringLiteral("compact");
    case MiniProgramDisplayMode::fullscreen:
      break;
  }
  return QStringLiteral("fullscreen");
}

MiniProgramDisplayMode resolveMiniProgramDisplayMode(const QString& url) {
  const QString mode = QUrlQuery(QUrl(url)).queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded);
  if (mode == QLatin1String("compact")) return MiniProgramDisplayMode::compact;
  if (mode == QLatin1String("fullsize")) return MiniProgramDisplayMode::fullsize;
  return MiniProgramDisplayMode::fullscreen;
}

Json MiniProgramInset::toJson() const {
  return Json{{"top", top}, {"right", right}, {"bottom", bottom}, {"left", left}};
}

Json buildMiniProgramSystemInfo(const MiniProgramRuntimeEnvironment& env, double width, double height,
                                const MiniProgramInset& viewPadding) {
  const QLocale locale = QLocale::system();
  Json country = nullptr;
  if (locale.territory() != QLocale::AnyTerritory) country = QLocale::territoryToCode(locale.territory()).toStdString();
  const auto windows = QGuiApplication::topLevelWindows();
  const double ratio = windows.isEmpty() ? 1.0 : windows.first()->devicePixelRatio();
  const auto inset = [](const MiniProgramInset& i) {
    return Json{{"left", i.left}, {"right", i.right}, {"top", i.top}, {"bottom", i.bottom}};
  };
  return Json{{"textScaleFactor", 1.0},
              {"devicePixelRatio", ratio},
              {"locale", Json{{"countryCode", country},
                              {"languageCode", QLocale::languageToCode(locale.language()).toStdString()}}},
              {"physicalSize", Json{{"width", width}, {"height", height}}},
              {"platformBrightness", env.colorScheme.toStdString()},
              {"viewportHeight", env.viewportHeight},
              {"viewportStableHeight", env.viewportStableHeight},
              {"isFullscreen", env.isFullscreen},
              {"viewPadding", inset(viewPadding)},
              {"safeAreaInset", inset(env.safeAreaInset)},
              {"contentSafeAreaInset", inset(env.contentSafeAreaInset)}};
}

Json MiniProgramRuntimeEnvironment::toJson() const {
  return Json{{"colorScheme", colorScheme.toStdString()},     {"viewportHeight", viewportHeight},
              {"viewportStableHeight", viewportStableHeight}, {"isFullscreen", isFullscreen},
              {"safeAreaInset", safeAreaInset.toJson()},      {"contentSafeAreaInset", contentSafeAreaInset.toJson()}};
}

QString buildMiniProgramRuntimeSource(const QString& coreSource, const MiniProgramRuntimeEnvironment& environment) {
  Json config{{"appVersion", bl::HttpHeaderUtils::appVersion().toStdString()}, {"platform", "windows"}};
  const Json values = environment.toJson();
  for (const auto& [key, value] : values.items()) config[key] = value;
  return coreSource + QStringLiteral("\n") +
         QStringLiteral(
             ";var __kvlRuntimeGlobal = typeof globalThis !== \"undefined\" ? globalThis : window;\n"
             "if ((!__kvlRuntimeGlobal.__kvl_runtime_configured || !__kvlRuntimeGlobal.kvl) &&\n"
             "    typeof KorvellaMiniAppCore !== \"undefined\" &&\n"
             "    KorvellaMiniAppCore.createKvlRuntime) {\n"
             "  KorvellaMiniAppCore.createKvlRuntime(") +
         QString::fromStdString(jsonText(config)) +
         QStringLiteral(
             ");\n"
             "  __kvlRuntimeGlobal.__kvl_runtime_configured = true;\n"
             "}\n");
}

QString buildMiniProgramEmitEventScript(const QString& name, const std::optional<Json>& payload) {
  QString script = QStringLiteral("window.__kvl_emit && window.__kvl_emit(") +
                   QString::fromStdString(jsonText(Json(name.toStdString())));
  if (payload) script += QStringLiteral(", ") + QString::fromStdString(jsonText(*payload));
  return script + QStringLiteral(");");
}

QString buildMiniProgramHasEventHandlersScript() {
  return QStringLiteral(
      "Boolean(window.__kvl_has_event_handlers && window.__kvl_has_event_handlers(\"back_button_clicked\"));");
}

QString buildMiniProgramBackButtonClickedScript() {
  return buildMiniProgramEmitEventScript(QStringLiteral("back_button_clicked"));
}

bool parseMiniProgramJavaScriptBooleanResult(const engine::ChannelValue& value) {
  if (const auto* b = value.get<bool>()) return *b;
  if (const auto* text = value.get<QString>()) return *text == QLatin1String("true");
  return false;
}

QCoro::Task<> emitMiniProgramThemeChanged(MiniProgramEmit emitter, MiniProgramRuntimeEnvironment environment) {
  co_await emitter(QStringLiteral("theme_changed"), Json{{"colorScheme", environment.colorScheme.toStdString()}});
}

QCoro::Task<> emitMiniProgramViewportChanged(MiniProgramEmit emitter, MiniProgramRuntimeEnvironment environment) {
  co_await emitter(QStringLiteral("viewport_changed"),
                   Json{{"height", environment.viewportHeight}, {"stableHeight", environment.viewportStableHeight}});
}

QCoro::Task<> emitMiniProgramSafeAreaChanged(MiniProgramEmit emitter, MiniProgramRuntimeEnvironment environment) {
  co_await emitter(QStringLiteral("safe_area_changed"), environment.safeAreaInset.toJson());
}

QCoro::Task<> emitMiniProgramContentSafeAreaChanged(MiniProgramEmit emitter,
                                                    MiniProgramRuntimeEnvironment environment) {
  co_await emitter(QStringLiteral("content_safe_area_changed"), environment.contentSafeAreaInset.toJson());
}

QCoro::Task<MiniProgramHostBackIntentResult> handleMiniProgramHostBackIntent(MiniProgramBackIntentOperations ops) {
  if (co_await ops.hasBackButtonHandler()) {
    co_await ops.emitBackButtonClicked();
    co_return MiniProgramHostBackIntentResult::emittedToMiniProgram;
  }
  if (co_await ops.webViewCanGoBack()) {
    co_await ops.webViewGoBack();
    co_return MiniProgramHostBackIntentResult::webViewBack;
  }
  if (co_await ops.hostCanPop()) {
    co_await ops.hostPop();
    co_return MiniProgramHostBackIntentResult::pagePop;
  }
  co_return MiniProgramHostBackIntentResult::ignored;
}

}  // namespace korvella::mini_program
