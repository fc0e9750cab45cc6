// The role views' service calls through RoleViews against the loopback service, as user 42 with real boxes and
// database: a save sends only the changed fields and hands the saved role back, a deletion removes the role
// before it tells the row; refusals change nothing.
#include "app/components/permissions/role_views_bridge.h"

#include <QtQml/QJSEngine>

#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"

namespace korvella::app::permissions {
namespace {

using bl::testing::ImTest;
using bl::testing::waitUntil;

// Seeds role "ra" of community "c1" twice, in the fake service's state and in the local roles
// provider, so a test can change one side and check the other.
class RoleViewsSaveTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    fx.state.communities["c1"] = fake::Json{{"community_id", "c1"}, {"name", "One"}, {"owner_id", "42"}};
    fx.state.roles["ra"] =
        fake::Json{{"community_id", "c1"}, {"role_id", "ra"}, {"name", "Editors"}, {"color", 0},
                   {"permissions", "0"},   {"position", 0},   {"type", 0},         {"mentionable", false}};
    // Held for the test, as a shown role list holds it.
    keep = container().listen(bl::rolesProvider, [](const auto*, const auto&) {});
    // The local copy has the ids and name of the service's role; awaiting addRoles makes sure it
    // is held before a test body runs.
    auto role = std::make_shared<models::RoleStruct>();
    role->communityId = "c1";
    role->roleId = "ra";
    role->name = "Editors";
    korvella::testing::await(container().notifier(bl::rolesProvider).addRoles({role}));
    views = new RoleViews;
    engine.newQObject(views);
    // The callbacks report through these globals: `saved` starts undefined and becomes a string
    // such as "Editors/true", `failed` starts false and becomes true.
    engine.globalObject().setProperty("saved", QJSValue());
    engine.globalObject().setProperty("failed", false);
    onSaved = engine.evaluate("(function(role) { saved = role.name + '/' + role.mentionable })");
    onFailed = engine.evaluate("(function() { failed = true })");
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the subscription first, then the root pointer, and the
    // base fixture last.
    keep = {};
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  // A later match overwrites an earlier one, so the newest PATCH of the role wins; with none sent
  // the result stays default-constructed.
  Json lastPatch() const {
    Json out;
    for (const auto& l : fx.log())
      if (l.request.method == "PATCH" && l.request.path.endsWith("/roles/ra")) out = l.request.json();
    return out;
  }
  provider::Subscription keep;
  QJSEngine engine;
  RoleViews* views = nullptr;
  QJSValue onSaved, onFailed;
};

TEST_F(RoleViewsSaveTest, OnlyTheChangedFieldTravelsAndTheSavedRoleComesBack) {
  ASSERT_FALSE(views->role("c1", "ra").isEmpty());
  views->save("c1", "ra", {{"mentionable", true}}, onSaved, onFailed);
  // save hands back nothing to await, so the string written by the callback is the sign that it
  // has finished.
  waitUntil([this] { return engine.globalObject().property("saved").isString(); });
  EXPECT_EQ(engine.globalObject().property("saved").toString(), QStringLiteral("Editors/true"));
  // Compares the whole body, so an unchanged name or colour sent along would fail here.
  EXPECT_EQ(lastPatch(), (Json{{"mentionable", true}}));
  EXPECT_TRUE((*container().read(bl::rolesProvider).find("ra"))->mentionable);
}

TEST_F(RoleViewsSaveTest, ARefusedSaveCallsBackAndKeepsTheRole) {
  // Erased on the service alone: the request is refused while the local copy is still there to
  // compare.
  fx.state.roles.erase("ra");
  views->save("c1", "ra", {{"name", "Writers"}}, onSaved, onFailed);
  waitUntil([this] { return engine.globalObject().property("failed").toBool(); });
  EXPECT_TRUE(engine.globalObject().property("failed").toBool());
  // Still undefined means onSaved never ran, since it would have left a string.
  EXPECT_TRUE(engine.globalObject().property("saved").isUndefined());
  EXPECT_EQ((*container().read(bl::rolesProvider).find("ra"))->name, "Editors");
}

TEST_F(RoleViewsSaveTest, AConfirmedDeletionRemovesTheRoleThenTells) {
  engine.globalObject().setProperty("told", false);
  const QJSValue told = engine.evaluate("(function() { told = true })");
  // Calls the step behind the confirmation's OK directly; the task can be awaited, so no polling
  // is needed.
  korvella::testing::await(views->deleteThenTell("c1", "ra", told));
  EXPECT_TRUE(engine.globalObject().property("told").toBool());
  EXPECT_EQ(fx.state.roles.count("ra"), 0u);
  EXPECT_EQ(container().read(bl::rolesProvider).find("ra"), nullptr);
}

TEST_F(RoleViewsSaveTest, ARefusedDeletionKeepsTheRoleAndTellsNothing) {
  engine.globalObject().setProperty("told", false);
  const QJSValue told = engine.evaluate("(function() { told = true })");
  fx.state.roles.erase("ra");
  // The refusal comes out of the task as an exception, which is why `told` must still be false and
  // the local role still held.
  EXPECT_ANY_THROW(korvella::testing::await(views->deleteThenTell("c1", "ra", told)));
  EXPECT_FALSE(engine.globalObject().property("told").toBool());
  EXPECT_NE(container().read(bl::rolesProvider).find("ra"), nullptr);
}

}  // namespace
}  // namespace korvella::app::permissions
