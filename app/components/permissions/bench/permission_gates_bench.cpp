// 500 permission gates on one community re-evaluated after a role change (and one gate, for the cost of the
// change itself), beside 500 bare bool bindings flipped once. The role change goes through the roles state
// into a real user database.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

#include <memory>

#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

const char* kGates = R"(
import QtQuick
import Korvella.Components
Item {
  property int granted: 0
  Repeater {
    model: %1
    PermissionBuilder {
      communityId: "m"
      permissions: [Permission.ManageRoles]
      onGrantedChanged: parent.granted += granted ? 1 : -1
    }
  }
}
)";

const char* kBare = R"(
import QtQuick
Item {
  id: root
  property bool flag: false
  property int granted: 0
  Repeater {
    model: 500
    Item {
      readonly property bool on: root.flag
      onOnChanged: root.granted += on ? 1 : -1
    }
  }
}
)";

struct GateWorld {
  QTemporaryDir dir;
  provider::Container container;
  std::shared_ptr<db::AppDatabase> database;
  GateWorld() {
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "42";
    bl::loggedInUser().setValue({me});
    models::CommunityStruct m;
    m.communityId = "m";
    m.name = "m";
    m.ownerId = "1";
    db::Preloader::communities = {m};
    auto everyone = std::make_shared<models::RoleStruct>();
    everyone->communityId = "m";
    everyone->roleId = "m";
    everyone->type = models::CommunityRoleType::everyone;
    db::Preloader::roles = {everyone};
    db::databaseSettings().folder = dir.path();
    database = db::AppDatabase::defaults("42");
    provider::Container::setRoot(&container);
    static auto keep = container.listen(bl::communitiesProvider, [](const auto*, const auto&) {});
  }
};

GateWorld& gateWorld() {
  static GateWorld w;
  return w;
}

std::unique_ptr<QObject> build(QQmlEngine& engine, const char* scene) {
  QQmlComponent component(&engine);
  component.setData(scene, QUrl());
  std::unique_ptr<QObject> root(component.create());
  if (!root) qFatal("%s", qPrintable(component.errorString()));
  return root;
}

void waitForGranted(QObject* root, int expected) {
  while (root->property("granted").toInt() != expected) QCoreApplication::processEvents();
}

// With one gate it shows what the role change itself costs (state, database write, recomputation).
void BM_GatesAfterARoleChange(benchmark::State& state) {
  GateWorld& w = gateWorld();
  const int gates = int(state.range(0));
  QQmlEngine engine;
  auto root = build(engine, QString::fromLatin1(kGates).arg(gates).toLatin1().constData());
  bool on = false;
  for (auto _ : state) {
    on = !on;
    w.container.notifier(bl::rolesProvider)
        .updateRole("m", std::nullopt, false, std::nullopt, on ? bl::PermissionX::manageRoles : 0);
    waitForGranted(root.get(), on ? gates : 0);
  }
}
BENCHMARK(BM_GatesAfterARoleChange)->Arg(1)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_BareBindingsFlipped(benchmark::State& state) {
  QQmlEngine engine;
  auto root = build(engine, kBare);
  bool on = false;
  for (auto _ : state) {
    on = !on;
    root->setProperty("flag", on);
    waitForGranted(root.get(), on ? 500 : 0);
  }
}
BENCHMARK(BM_BareBindingsFlipped)->Unit(benchmark::kMicrosecond);

}  // namespace
