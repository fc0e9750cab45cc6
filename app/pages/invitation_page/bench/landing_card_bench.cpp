// A pasted invite link until the landing card of its community is drawn, beside the bare lookup of the same code
// from the same loopback service with a plain card drawn after it, in the same run. The ratio is what counts.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/mixins/invitation_rules.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/api/invite_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/provider.h"
#include "tools/testing/await.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_InvitationPagePlugin)

namespace {

using namespace korvella;
constexpr int kIterations = 30;

struct World {
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  QQmlEngine engine;
  QQuickWindow window;
  World() {
    const fake::Json community{{"community_id", "50"}, {"name", "Demo Open House"}, {"icon", ""},
                               {"description", ""},    {"owner_id", "9"},           {"member_count", 1234}};
    fx->answer("InviteApi.getCodeInfo",
               fake::Answer::ok(fake::Json{{"code", "DemoOpen1"},
                                           {"inviter", {{"user_id", "9"}, {"nickname", "Mira"}, {"username", "mira"}}},
                                           {"community", community}}));
    engine.addImportPath(QStringLiteral("qrc:/qt-project.org/imports"));
    window.resize(480, 360);
    window.show();
    window.grabWindow();
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

// From the pasted text: the code read from the link, a fresh lookup (a new container), the card drawn.
void BM_PastedLinkToDrawnLandingCard(benchmark::State& state) {
  World& w = world();
  QQmlComponent component(
      &w.engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/InvitationPage/InvitationPage.qml")));
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  const QString pasted = bl::LinkUtils::getInvitationLink(QStringLiteral("DemoOpen1"));
  for (auto _ : state) {
    provider::Container container;
    provider::Container::setRoot(&container);
    QElapsedTimer t;
    t.start();
    const QString code = mixins::joinCodeFromInput(pasted).value_or(QString());
    std::unique_ptr<QQuickItem> page(
        qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"code", code}})));
    if (!page) qFatal("%s", qPrintable(component.errorString()));
    page->setParentItem(w.window.contentItem());
    QObject* model = page->property("model").value<QObject*>();
    while (model->property("state").toInt() == 0 && t.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    w.window.grabWindow();
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    if (model->property("state").toInt() != 2) state.SkipWithError("no card");
    page.reset();
    provider::Container::setRoot(nullptr);
    QCoreApplication::processEvents();
  }
}

// The bare lookup of the same code, then a plain card of the same size with the community's name drawn in the same
// window and read back the same way: what any landing card costs at least.
void BM_BareLookupAndPlainCard(benchmark::State& state) {
  World& w = world();
  QQmlComponent component(&w.engine);
  component.setData("import QtQuick\n"
                    "Rectangle { property string name; width: 420; height: 258; radius: 16; color: \"white\"\n"
                    "  Rectangle { x: 178; y: -32; width: 64; height: 64; radius: 32; color: \"#888\" }\n"
                    "  Text { y: 48; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: parent.name }\n"
                    "}\n",
                    QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const api::InviteApi api(dal::dio());
    auto result = korvella::testing::await(api.getCodeInfo("DemoOpen1"));
    std::unique_ptr<QQuickItem> card(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{"name", QStringLiteral("Demo Open House")}})));
    card->setParentItem(w.window.contentItem());
    w.window.grabWindow();
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    if (!result.data) state.SkipWithError("no answer");
    card.reset();
    QCoreApplication::processEvents();
  }
}

BENCHMARK(BM_PastedLinkToDrawnLandingCard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_BareLookupAndPlainCard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kIterations);

}  // namespace
