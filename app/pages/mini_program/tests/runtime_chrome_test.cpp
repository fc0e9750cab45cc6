// The runtime's generated scripts, the back decision and the header's colours and states.
#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include <qcoro/qcorotask.h>

#include "app/pages/mini_program/desktop_host_chrome.h"
#include "app/pages/mini_program/mini_program_runtime.h"
#include "kvl_design/src/design_token/tokens_bundle.h"

namespace korvella::mini_program {
namespace {

// Pins the texts and decisions that the window code hands to a page: the display mode read from a
// URL, the scripts that call into the page's runtime, the order in which a back intent is tried,
// and the header's colours and state. The scripts are compared as exact text because the page-side
// assets look for the same function names. Most checks are plain input and output, but the palette
// test changes the application and a shared brightness object and has to put the palette back.
TEST(MiniProgramRuntime, DisplayModeFromTheUrl) {
  // The value must match exactly. A missing mode, or one in other letters such as COMPACT, gives
  // fullscreen.
  const std::vector<std::pair<const char*, MiniProgramDisplayMode>> cases = {
      {"https://m.example/app?mode=compact", MiniProgramDisplayMode::compact},
      {"https://m.example/app?x=1&mode=fullsize", MiniProgramDisplayMode::fullsize},
      {"https://m.example/app?mode=fullscreen", MiniProgramDisplayMode::fullscreen},
      {"https://m.example/app?mode=COMPACT", MiniProgramDisplayMode::fullscreen},
      {"https://m.example/app", MiniProgramDisplayMode::fullscreen},
  };
  for (const auto& [url, mode] : cases) EXPECT_EQ(resolveMiniProgramDisplayMode(url), mode) << url;
}

TEST(MiniProgramRuntime, ScriptsAndProbe) {
  // The guard before the call makes the script do nothing while the runtime is not loaded. Without
  // a payload there is no second argument, whereas an empty object, as below, is still passed as
  // {}.
  EXPECT_EQ(buildMiniProgramEmitEventScript("back_button_clicked"),
            R"(window.__kvl_emit && window.__kvl_emit("back_button_clicked");)");
  EXPECT_EQ(buildMiniProgramEmitEventScript("x", Json::object()),
            R"(window.__kvl_emit && window.__kvl_emit("x", {});)");
  // Boolean() turns the undefined of a missing runtime into false, so the probe has a clear answer
  // either way.
  EXPECT_EQ(buildMiniProgramHasEventHandlersScript(),
            R"(Boolean(window.__kvl_has_event_handlers && window.__kvl_has_event_handlers("back_button_clicked"));)");
  // The host may give the result as JSON text or as a real boolean; both forms of true count.
  EXPECT_TRUE(parseMiniProgramJavaScriptBooleanResult(engine::ChannelValue("true")));
  EXPECT_TRUE(parseMiniProgramJavaScriptBooleanResult(engine::ChannelValue(true)));
  // Everything else is no, even values that look true, such as 1 or "True".
  for (const engine::ChannelValue& no : {engine::ChannelValue("1"), engine::ChannelValue("True"),
                                         engine::ChannelValue(int32_t(1)), engine::ChannelValue()})
    EXPECT_FALSE(parseMiniProgramJavaScriptBooleanResult(no)) << no.debugText().toStdString();

  MiniProgramRuntimeEnvironment env;
  env.colorScheme = "dark";
  env.viewportHeight = env.viewportStableHeight = 800;
  const QString source = buildMiniProgramRuntimeSource("CORE", env);
  // The line break and semicolon after the core end its last statement, so the configuration that
  // follows cannot run into it.
  EXPECT_TRUE(source.startsWith("CORE\n;var __kvlRuntimeGlobal = "));
  EXPECT_TRUE(source.contains(R"(KorvellaMiniAppCore.createKvlRuntime({"appVersion":)"));
  // The height is written as a double, 800.0, and the fields keep the order in which they were
  // added.
  EXPECT_TRUE(source.contains(R"("platform":"windows","colorScheme":"dark","viewportHeight":800.0,)"));
  EXPECT_TRUE(source.endsWith("  __kvlRuntimeGlobal.__kvl_runtime_configured = true;\n}\n"));
}

TEST(MiniProgramRuntime, BackIntentPrefersThePageThenHistoryThenClosing) {
  struct Case {
    bool handler, history, canPop;
    MiniProgramHostBackIntentResult result;
    QString done;
  };
  // Each row takes away the option that won in the row before. The first has all three available,
  // so it proves that the page's own handler comes first.
  const std::vector<Case> cases = {
      {true, true, true, MiniProgramHostBackIntentResult::emittedToMiniProgram, "emit"},
      {false, true, true, MiniProgramHostBackIntentResult::webViewBack, "back"},
      {false, false, true, MiniProgramHostBackIntentResult::pagePop, "pop"},
      {false, false, false, MiniProgramHostBackIntentResult::ignored, ""},
  };
  for (const Case& c : cases) {
    // Texts are appended, so a second operation run by mistake would show, for example as
    // "emitback".
    QString done;
    MiniProgramBackIntentOperations ops;
    ops.hasBackButtonHandler = [&]() -> QCoro::Task<bool> { co_return c.handler; };
    ops.emitBackButtonClicked = [&]() -> QCoro::Task<> {
      done += "emit";
      co_return;
    };
    ops.webViewCanGoBack = [&]() -> QCoro::Task<bool> { co_return c.history; };
    ops.webViewGoBack = [&]() -> QCoro::Task<> {
      done += "back";
      co_return;
    };
    ops.hostCanPop = [&]() -> QCoro::Task<bool> { co_return c.canPop; };
    ops.hostPop = [&]() -> QCoro::Task<> {
      done += "pop";
      co_return;
    };
    // The operations refer to locals of this loop. That holds because waitFor does not return
    // until the coroutine has ended.
    EXPECT_EQ(QCoro::waitFor(handleMiniProgramHostBackIntent(ops)), c.result);
    EXPECT_EQ(done, c.done);
  }
}

TEST(DesktopHostChrome, ColourAndShadowTexts) {
  // The hex form drops the alpha: 80 in front of 00AAFF leaves no trace.
  EXPECT_EQ(toDesktopMiniProgramHexColor(QColor::fromRgba(0x8000aaffu)), "#00AAFF");
  EXPECT_EQ(toDesktopMiniProgramHexColor(QColor::fromRgba(0xFF010203u)), "#010203");
  EXPECT_EQ(toDesktopMiniProgramCssColor(QColor::fromRgba(0xFF00AAFFu)), "#00AAFF");
  // An opaque colour stays hex, as above; any other becomes rgba with at most three decimals. 0x80
  // is 128, and 128 / 255 = 0.50196, so 0.502. Trailing zeros go: 0x33 is 51, and 51 / 255 is
  // written 0.2.
  EXPECT_EQ(toDesktopMiniProgramCssColor(QColor::fromRgba(0x80102030u)), "rgba(16, 32, 48, 0.502)");
  EXPECT_EQ(toDesktopMiniProgramCssColor(QColor::fromRgba(0x00FFFFFFu)), "rgba(255, 255, 255, 0)");
  EXPECT_EQ(toDesktopMiniProgramCssColor(QColor::fromRgba(0x33000000u)), "rgba(0, 0, 0, 0.2)");
  // Lengths keep one decimal even when whole, so 4 becomes 4.0px. The alpha 0x34 is 52, and 52 /
  // 255 = 0.2039, so 0.204.
  EXPECT_EQ(toDesktopMiniProgramCssBoxShadow(design::BoxShadow(QColor::fromRgba(0x34000000u), QPointF(4, 1.5), -2, 0)),
            "4.0px 1.5px -2.0px 0.0px rgba(0, 0, 0, 0.204)");
  const Json light = buildDesktopMiniProgramHostColorPayload(false);
  EXPECT_EQ(light["fill04"],
            toDesktopMiniProgramHexColor(design::KvlDesignTokensBundle::light().colors().fill04()).toStdString());
  EXPECT_EQ(light["buttonHoverBg"], "rgba(0, 0, 0, 0.078)");
  std::vector<std::string> keys;
  for (const auto& [key, value] : light.items()) keys.push_back(key);
  // The order counts as well as the names. The JSON type keeps the order of insertion; sorted keys
  // would put buttonHoverBg second.
  EXPECT_EQ(keys, (std::vector<std::string>{"background02", "text01", "icon02", "fill04", "line03", "buttonHoverBg"}));
}

TEST(DesktopHostChrome, ADarkPaletteOfTheDesktopIsADarkPlatform) {
  auto& brightness = PlatformBrightness::instance();
  // Goes back to following the desktop's palette, in case another test has set the brightness by
  // hand. The counter is connected afterwards, so this step is not counted.
  brightness.followDesktop();
  int changes = 0;
  const auto watch = QObject::connect(&brightness, &PlatformBrightness::changed, [&] { ++changes; });
  const QPalette before = QGuiApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Window, QColor(20, 20, 20));
  QGuiApplication::setPalette(dark);
  // Lets events run before looking, so that a palette change delivered as an event has arrived.
  QCoreApplication::processEvents();
  EXPECT_TRUE(brightness.dark());
  EXPECT_EQ(brightness.colorScheme(), "dark");
  EXPECT_EQ(changes, 1);
  QGuiApplication::setPalette(before);
  QCoreApplication::processEvents();
  // Putting the light palette back is the second change, so each switch has given exactly one
  // signal.
  EXPECT_EQ(changes, 2);
  // The brightness object outlives this test, while the lambda refers to a local counter.
  QObject::disconnect(watch);
}

TEST(DesktopHostChrome, InstallAndUpdates) {
  // The title is blank, so the script must carry the default title.
  const QString script =
      buildDesktopHostChromeScript("ASSET", MiniProgramDisplayMode::compact, "data:font/ttf;base64,AA", "  ");
  EXPECT_TRUE(script.startsWith(
      "ASSET\n;window.__kvl_install_desktop_host_chrome &&\n  window.__kvl_install_desktop_host_chrome({"
      "\"chromeHeight\":44,\"defaultTitle\":\"mini app\",\"iconFontDataUri\":\"data:font/ttf;base64,AA\","
      "\"icons\":{\"back\":\"F132\",\"more\":\"F182\",\"close\":\"F1F2\"},\"displayMode\":\"compact\","));
  EXPECT_TRUE(script.endsWith("});\n"));

  MiniProgramHostState state;
  const Json before = buildDesktopHostChromeUpdate(" \t", state, false);
  EXPECT_EQ(before["title"], "mini app");
  // While the page has set no colour, the header takes fill04 of the current theme.
  EXPECT_EQ(before["headerColor"], buildDesktopMiniProgramHostColorPayload(false)["fill04"]);
  EXPECT_EQ(before["backButtonVisible"], false);
  state.setHeaderColor("#00aaff");
  state.showBackButton();
  const Json after = buildDesktopHostChromeUpdate("Forecast", state, true);
  // A colour set by the page wins over the theme, here even in dark mode, and is written in
  // capitals whatever way it was given.
  EXPECT_EQ(after["headerColor"], "#00AAFF");
  EXPECT_EQ(after["backButtonVisible"], true);
  EXPECT_EQ(after["colorScheme"], "dark");
  EXPECT_EQ(after["hostColors"], buildDesktopMiniProgramHostColorPayload(true));
  EXPECT_NE(after["hostColors"], before["hostColors"]);
  EXPECT_TRUE(buildDesktopHostChromeUpdateScript(after).startsWith(
      "window.__kvl_desktop_host_chrome_update && window.__kvl_desktop_host_chrome_update({\"title\":\"Forecast\","));
  // Asks for more than 1000 characters, because a data URI with no font behind its prefix would
  // not be empty either.
  EXPECT_TRUE(loadKvlIconsFontDataUri().size() > 1000) << "the design package's icon font";
  // The generated scripts call these names inside the bundled assets, so a rename on one side has
  // to be made on the other too.
  EXPECT_TRUE(miniProgramCoreAsset().contains("createKvlRuntime"));
  EXPECT_TRUE(desktopHostChromeAsset().contains("__kvl_desktop_host_chrome_update"));
}

}  // namespace
}  // namespace korvella::mini_program
