// The invitation screens over the loopback service, whose code lookup knows a user's, a community's and a group
// chat's code and refuses others with the service's codes; joins are answered or refused as a test chooses.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/mixins/invitation_mixin.h"
#include "app/pages/invitation_page/src/invitation_management_model.h"
#include "app/pages/invitation_page/src/invitation_page_model.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "tools/testing/qr_reader.h"
#include "tools/testing/screenshots.h"


// Links the QML modules the screens need and registers a singleton through which the QML tests
// drive them. Its constructor installs request handlers, a clock, toast sinks, a signed-in user
// and a root router, most of them process-wide. The handlers read the object's fields at each
// request, so a test changes the service's behaviour by calling reset or seedCodes before it opens
// a location. Afterwards it checks the outcome through the counters, the toasts and the stored
// pause body.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_InvitationPagePlugin)

namespace {

using namespace korvella;

// The username is derived from the name: "Mira" becomes "Mira_01".
fake::Json user(const char* id, const char* name) {
  return fake::Json{{"user_id", id}, {"nickname", name}, {"username", std::string(name) + "_01"}};
}

// folder_ is declared before database_, so the temporary directory is removed only after this
// object has let go of its database.
class InvitationPageTest : public QObject {
  Q_OBJECT
 public:
  InvitationPageTest() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fx_->answer("InviteApi.getCodeInfo", [](const fake::Request& r) {
      // The code is the last segment of the request path.
      const QString code = r.path.section(QLatin1Char('/'), -1);
      if (code == "friendCode")
        return fake::Answer::ok(fake::Json{{"code", "friendCode"}, {"inviter", user("9", "Mira")}});
      // The inviter has the id of the signed-in user set below, which makes this the user's own
      // invitation.
      if (code == "selfCode") return fake::Answer::ok(fake::Json{{"code", "selfCode"}, {"inviter", user("1", "Me")}});
      const fake::Json community{
          {"community_id", "50"}, {"name", "Demo Open House"}, {"icon", ""}, {"description", ""}, {"owner_id", "9"}};
      // Both codes give the same community and channel; only "countCode" carries a member count,
      // so the card can be tested with and without one.
      if (code == "openCode" || code == "countCode") {
        fake::Json c = community;
        if (code == "countCode") c["member_count"] = 1234;
        return fake::Answer::ok(fake::Json{{"code", code.toStdString()},
                                           {"inviter", user("9", "Mira")},
                                           {"community", c},
                                           {"channel",
                                            {{"channel_id", "51"},
                                             {"community_id", "50"},
                                             {"name", "lobby"},
                                             {"type", 0},
                                             {"parent_id", ""},
                                             {"position", 0}}}});
      }
      // This answer holds a community and a group together, while "hikersCode" below holds the
      // group alone, so both shapes of a group invitation are covered.
      if (code == "groupCode")
        return fake::Answer::ok(fake::Json{{"code", "groupCode"},
                                           {"inviter", user("9", "Mira")},
                                           {"community", community},
                                           {"group", {{"channel_id", "70"}, {"name", "Weekend Hikers"}, {"type", 4}}}});
      if (code == "hikersCode")
        return fake::Answer::ok(fake::Json{{"code", "hikersCode"},
                                           {"inviter", user("9", "Mira")},
                                           {"group", {{"channel_id", "70"}, {"name", "Weekend Hikers"}, {"type", 4}}}});
      if (code == "noUser") return fake::Answer::fail(3200, "no such user");
      if (code == "broken") return fake::Answer::fail(500, "server error");
      // Any code not named above ends here, so a test can use an arbitrary string as an invalid
      // one.
      return fake::Answer::fail(3100, "invalid invitation");
    });
    fx_->answer("InviteApi.joinCommunity", [this](const fake::Request&) {
      // Counted before the refusal is checked, so refused attempts are included; the group handler
      // below does the same.
      ++communityJoins_;
      if (refuseCommunityJoin_) return fake::Answer::fail(1012, "banned from this community");
      return fake::Answer::ok(fake::Json{{"community",
                                          {{"community_id", "50"},
                                           {"name", "Demo Open House"},
                                           {"icon", ""},
                                           {"description", ""},
                                           {"owner_id", "9"}}}});
    });
    fx_->answer("DmApi.joinGroup", [this](const fake::Request&) {
      ++groupJoins_;
      // Zero means the join is accepted; any other value is sent back as the error code.
      if (groupRefusal_) return fake::Answer::fail(groupRefusal_, "refused");
      return fake::Answer::ok(fake::Json{{"channel_id", "70"}, {"name", "Weekend Hikers"}, {"type", 4}});
    });
    fx_->answer("DmApi.getGroupBlocks", fake::Answer::ok(fake::Json{{"users", fake::Json::array()}}));
    // The codes lists of community "50" and its channel "51"; the pause lasts as long as the body says.
    fx_->answer("InviteApi.invitesLists", [this](const fake::Request& r) {
      // Without a channel_id the whole list is returned. With "51", the three seeded codes shrink
      // to "Open_1" and "keepMe", because "Voice2" belongs to "52".
      fake::Json list = fake::Json::array();
      for (const auto& c : codes_)
        if (r.queryValue("channel_id").isEmpty() || c["channel_id"] == r.queryValue("channel_id").toStdString())
          list.push_back(c);
      fake::Json out{{"list", list}};
      // The field is left out when there is no pause, rather than sent as zero.
      if (pausedAt_) out["paused_at"] = pausedAt_;
      return fake::Answer::ok(out);
    });
    fx_->answer("CommunityApi.communityInvitesPause", [this](const fake::Request& r) {
      pauseBody_ = QString::fromStdString(r.json().dump());
      // The pause end is counted from the test clock: a body with time 3600 gives now plus 3600
      // seconds, and a body without time gives now itself.
      pausedAt_ = now().toSecsSinceEpoch() + r.json().value("time", int64_t(0));
      return fake::Answer::ok(fake::Json{{"paused_at", pausedAt_}});
    });
    fx_->answer("CommunityApi.deleteCommunityInvitesPause", [this](const fake::Request&) {
      pausedAt_ = 0;
      return fake::Answer::ok();
    });
    fx_->answer("InviteApi.deleteInviteCode", [this](const fake::Request& r) {
      const std::string code = r.path.section(QLatin1Char('/'), -1).toStdString();
      // Refused before the search, so the entry stays in codes_ and later list requests still
      // return it.
      if (code == "keepMe") return fake::Answer::fail(1001, "no permission to revoke");
      for (auto it = codes_.begin(); it != codes_.end(); ++it)
        if ((*it)["code"] == code) {
          // Erasing invalidates the iterator, so the loop has to stop right after it. A code that
          // is not in the list is still answered with success.
          codes_.erase(it);
          break;
        }
      return fake::Answer::ok();
    });
    // The model and the pause handlers share one clock, so advanceClock moves both together.
    pages::InvitationManagementModel::clock() = [this] { return now(); };
    pages::groupOpenDelayMs() = 0;
    // A joined group chat is written to a real user database.
    db::databaseSettings().folder = folder_.path();
    // Opened after the folder is set, and for the same user id that is signed in below.
    database_ = db::AppDatabase::defaults("1");
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "1";
    bl::loggedInUser().setValue(bl::LoggedInUserValue{me});
    router::setPlatform({true, false});
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    // routeOfPage searches the root router's stack, so the models can find their page's route only
    // once this is set.
    utils::setRootRouter(router_.get());
    // A toast without text is recorded as an empty string. Both sinks append to one list, which
    // keeps the order in which toasts arrived.
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts_ << t.value_or(QString()); };
    mixins::invitationPorts().successToast = [this](const QString& t) { toasts_ << t; };
    // Comes last because it navigates with router_; it also creates the first provider container.
    reset();
  }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE void open(const QString& location) { router_->pushLocation(location); }
  // With the defaults, both kinds of join are accepted. The seeded codes, the pause and the clock
  // are left alone; seedCodes sets those.
  Q_INVOKABLE void reset(int groupRefusal = 0, bool refuseCommunityJoin = false) {
    router_->go(QStringLiteral("/friend"));
    toasts_.clear();
    communityJoins_ = groupJoins_ = 0;
    groupRefusal_ = groupRefusal;
    refuseCommunityJoin_ = refuseCommunityJoin;
    // Each test resolves its codes afresh.
    provider::Container::setRoot(nullptr);
    // The root is cleared first because this assignment destroys the previous container, and the
    // root pointer must not refer to it meanwhile.
    container_ = std::make_unique<provider::Container>();
    provider::Container::setRoot(container_.get());
  }
  // The codes the lists answer: one that never expires and has no use limit, one with both, one whose revoke
  // the service refuses.
  Q_INVOKABLE void seedCodes(bool paused) {
    const auto code = [](const char* c, const char* channel, const char* name, int type, int64_t maxAge,
                         int64_t maxCount, int64_t remaining, int64_t used) {
      // The id repeats the code, and expired_at is the same fixed time for all entries, so they
      // differ in lifetime only through max_age.
      return fake::Json{{"id", c},
                        {"status", 0},
                        {"code", c},
                        {"channel_id", channel},
                        {"channel_name", name},
                        {"channel_type", type},
                        {"expired_at", 1767225600 + 86400 * 30},
                        {"max_age", maxAge},
                        {"max_count", maxCount},
                        {"remaining_count", remaining},
                        {"used_count", used},
                        {"inviter", user("9", "Mira")},
                        {"community_id", "50"},
                        {"user_id", "9"}};
    };
    // "Open_1" has zero for both limits. "Voice2" lasts 604800 seconds, seven days, and its 18
    // remaining and 7 used add up to its limit of 25. "keepMe" lasts one day with all 5 uses left.
    codes_ = {code("Open_1", "51", "lobby", 0, 0, 0, 0, 12), code("Voice2", "52", "Hangout", 1, 604800, 25, 18, 7),
              code("keepMe", "51", "lobby", 0, 86400, 5, 5, 0)};
    pausedAt_ = paused ? now().toSecsSinceEpoch() + 3600 : 0;
    pauseBody_.clear();
    offset_ = 0;
  }
  // Holds the JSON of the latest pause request, and is empty from seedCodes until the next one.
  Q_INVOKABLE QString pauseBody() const { return pauseBody_; }
  // Steps add up: two calls with 1800 move the clock by an hour.
  Q_INVOKABLE void advanceClock(int seconds) { offset_ += seconds; }
  Q_INVOKABLE int communityJoins() const { return communityJoins_; }
  Q_INVOKABLE int groupJoins() const { return groupJoins_; }
  Q_INVOKABLE QStringList toasts() const { return toasts_; }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // A file of this run only, for pictures read back (parallel runs share the screenshot folder).
  Q_INVOKABLE QString tempPath(const QString& name) const { return folder_.filePath(name); }
  // Uses the same function as the QR model, so a decoded picture can be compared with it directly.
  Q_INVOKABLE QString link(const QString& code) const { return bl::LinkUtils::getInvitationLink(code); }
  // The text of the QR code in a picture, "" when none is found.
  Q_INVOKABLE QString decodeQr(const QString& file) const {
    return korvella::testing::readQrCode(file);
  }

 private:
  // The time stands still between calls to advanceClock, so results do not depend on how long a
  // test runs.
  QDateTime now() const { return base_.addSecs(offset_); }
  QTemporaryDir folder_;
  std::shared_ptr<db::AppDatabase> database_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  // Read by the list handler and shortened by the revoke handler, so a revoked code is gone from
  // the next list.
  std::vector<fake::Json> codes_;
  // Seconds since the epoch at which the pause ends; zero means not paused.
  int64_t pausedAt_ = 0;
  QString pauseBody_;
  // Whole seconds, as the service's pause ends are.
  QDateTime base_ = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
  int64_t offset_ = 0;
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<provider::Container> container_;
  QStringList toasts_;
  int communityJoins_ = 0, groupJoins_ = 0, groupRefusal_ = 0;
  bool refuseCommunityJoin_ = false;
};

void setUpInvitationPageQml() {
  // The engine creates the object when the singleton is first used and owns it from then on. Each
  // new instance points the root router, the clock and the toast sinks at itself.
  qmlRegisterSingletonType<InvitationPageTest>(
      "Korvella.InvitationPageTest", 1, 0, "InviteTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new InvitationPageTest; });
}
}  // namespace

// Runs when the application object is constructed, so the type is registered before a test file
// imports it.
Q_COREAPP_STARTUP_FUNCTION(setUpInvitationPageQml)

#include "invitation_page_qml_setup.moc"
