// The activity screens on screen over the loopback service's activity routes, in the activity guild whose everyone
// role grants what a test sets. Each test seeds the activities it shows; the clock the status lines read is fixed.
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/components/design/src/form_resource.h"
#include "app/pages/activity/src/activity_list_model.h"
#include "app/pages/activity/tests/activity_guild.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/activity/activity_list.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/fake_service/routes_content.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ActivityPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ExtensionPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)

namespace {

using namespace korvella;
using fake::Json;

const QDateTime kActivityNow = QDateTime::fromSecsSinceEpoch(1'800'000'000);

std::shared_ptr<db::AppDatabase>& activityDatabase() {
  static std::shared_ptr<db::AppDatabase> database;
  return database;
}

provider::Container* activityContainer() {
  static auto* container = new provider::Container;
  return container;
}

class ActivityTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  ActivityTest() {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/"));
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installContentState(fx_->opsOf(fake::Host::main), fx_->state);
    auto& p = activity::ActivityListModel::ports();
    p.errorToast = [this](const QString& t) { toasts_ << t; };
    p.copyToast = [this](const QString& t) { toasts_ << "copy " + t; };
    p.successToast = [this](const QString& t) { toasts_ << "success " + t; };
    p.copy = [this](const QString& t) { opened_ << "clipboard " + t; };
    p.launchUrl = [this](QString url) -> QCoro::Task<> {
      opened_ << "url " + url;
      co_return;
    };
    p.openChannel = [this](std::string id) -> QCoro::Task<> {
      opened_ << "channel " + QString::fromStdString(id);
      co_return;
    };
    p.now = [] { return kActivityNow; };
    // The image picker answers a prepared picture, cropped as asked.
    components::ImagePickerExtension::setPicker([this](double ratio, components::ImagePickerExtension::Answer answer) {
      pickedRatio_ = ratio;
      answer(QStringLiteral("/tmp/activity-cover.png"));
    });
  }
  // The engine drops its singletons at exit, after the application's own teardown began: the router, its host
  // and the loopback hosts stay until the process ends, as the pages still on screen point at them.
  ~ActivityTest() override {
    activity::ActivityListModel::ports() = {};
    (void)router_.release();
    (void)host_.release();
    (void)fx_.release();
  }
  QObject* routerHost() { return host_.get(); }
  // Pages over the root page (the dialogs shown).
  Q_INVOKABLE int depth() const { return static_cast<int>(router_->configuration().size()); }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE void back() { router_->pop(); }
  Q_INVOKABLE void push(const QString& location) { router_->pushLocation(location); }
  // The phone layout of a mobile browser, else the desktop.
  Q_INVOKABLE void useMobileBrowser(bool on) { router::setPlatform(on ? router::Platform{false, true} : router::Platform{}); }
  Q_INVOKABLE QString topPageKey() const {
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }

  // An activity of "e1" starting `startMinutes` from now, lasting two hours. `status`: 0 waiting, 1 ongoing,
  // 2 ended; `type`: 0 channel, 1 offline, 2 link. Answers its id.
  Q_INVOKABLE QString seed(const QString& title, int startMinutes, int status, int type, const QString& target,
                           const QString& owner = "7", bool featured = false) {
    const std::string id = "a" + std::to_string(++seeded_);
    const int64_t start = kActivityNow.toSecsSinceEpoch() + int64_t(startMinutes) * 60;
    fx_->state.tables["activities"][id] = Json{{"activity_id", id},
                                               {"channel_id", "e1"},
                                               {"community_id", "g1"},
                                               {"title", title.toStdString()},
                                               {"start_time", start},
                                               {"end_time", start + 7200},
                                               {"status", status},
                                               {"type", type},
                                               {"target", target.toStdString()},
                                               {"user_id", owner.toStdString()},
                                               {"attend_count", seeded_ % 4},
                                               {"subscribe_count", 0},
                                               {"is_pinned", false},
                                               {"is_recommend", featured}};
    return QString::fromStdString(id);
  }
  Q_INVOKABLE void setField(const QString& id, const QString& key, const QVariant& value) {
    auto& a = fx_->state.tables["activities"][id.toStdString()];
    if (value.typeId() == QMetaType::Bool) {
      a[key.toStdString()] = value.toBool();
    } else if (value.typeId() == QMetaType::QString) {
      a[key.toStdString()] = value.toString().toStdString();
    } else {
      a[key.toStdString()] = value.toLongLong();
    }
  }
  // The creator record the service sends with the activity.
  Q_INVOKABLE void setOwner(const QString& id, const QString& userId, const QString& nickname) {
    auto& a = fx_->state.tables["activities"][id.toStdString()];
    a["user_id"] = userId.toStdString();
    a["owner_user"] = Json{{"user_id", userId.toStdString()}, {"nickname", nickname.toStdString()}};
  }
  Q_INVOKABLE QVariant field(const QString& id, const QString& key) const {
    const auto& a = fx_->state.tables["activities"][id.toStdString()];
    const auto it = a.find(key.toStdString());
    if (it == a.end()) return {};
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return qlonglong(it->get<int64_t>());
    return QString::fromStdString(it->dump());
  }
  // Whether no list of "e1" is held any more (the screens of the last test are gone).
  Q_INVOKABLE bool listsGone() const {
    for (auto type : {bl::ActivityTabType::recent, bl::ActivityTabType::recommend, bl::ActivityTabType::history})
      if (activityContainer()->exists(bl::activityListProvider({"e1", type}))) return false;
    return true;
  }
  // `count` members of the activity under `type` ("subscriber" or "attendee"), named "Member 1" on.
  Q_INVOKABLE void seedMembers(const QString& activityId, const QString& type, int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
      list.push_back(Json{{"user_id", std::to_string(9000 + i)}, {"nickname", "Member " + std::to_string(i)}, {"avatar", ""}});
    fx_->state.tables["activity_members"][activityId.toStdString()][type.toStdString()] = list;
  }
  // Every members page answers `count` members and a cursor, without a total.
  Q_INVOKABLE void membersWithoutTotal(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) list.push_back(Json{{"user_id", std::to_string(8000 + i)}, {"nickname", "User"}, {"avatar", ""}});
    fx_->answer("EventApi.getActivitySubscribers", fake::Answer::ok(Json{{"list", list}, {"after", "next"}}));
  }
  // Every seeded activity goes; the lists on screen keep theirs until they are fetched again.
  Q_INVOKABLE void clearActivities() {
    fx_->state.tables["activities"] = Json::object();
    fx_->state.tables["activity_members"] = Json::object();
  }
  // The everyone role of "g1" grants managing and creating activities, or not.
  Q_INVOKABLE void setRights(bool manage, bool create) {
    uint64_t bits = bl::PermissionX::viewChannel;
    if (manage) bits |= bl::PermissionX::manageEvents;
    if (create) bits |= bl::PermissionX::createEvents;
    activityContainer()->notifier(bl::rolesProvider).updateRole("g1", std::nullopt, false, std::nullopt, bits);
  }
  // Whether the role change reached the user's rights in "e1" (they are recomputed a turn later).
  Q_INVOKABLE bool holds(bool manage, bool create) const {
    return bl::PermissionCalculator::hasChannelPermission("e1", bl::Permission::manageEvents) == manage &&
           bl::PermissionCalculator::hasChannelPermission("e1", bl::Permission::createEvents) == create;
  }
  // The next calls of the operation ("EventApi.getActivityList") are refused with `message`.
  Q_INVOKABLE void fail(const QString& operation, const QString& message, int code = 1001) {
    const QByteArray id = operation.toLatin1();
    fx_->answer(id.constData(), fake::Answer::fail(code, message));
  }
  Q_INVOKABLE void unfail() { fx_->clearScriptedAnswers(); }
  // The requests whose path ends with `tail` (and whose method is `method`, when given), as "METHOD path?query".
  Q_INVOKABLE QStringList requests(const QString& tail, const QString& method = {}) const {
    QStringList out;
    for (const auto& r : fx_->log())
      if (r.request.path.endsWith(tail) && (method.isEmpty() || r.request.method == method)) {
        QStringList query;
        for (const auto& [key, value] : r.request.query) query << key + "=" + value;
        out << r.request.method + " " + r.request.path + (query.isEmpty() ? "" : "?" + query.join('&'));
      }
    return out;
  }
  // The JSON body of the last request whose path ends with `tail`.
  Q_INVOKABLE QVariantMap lastBody(const QString& tail) const {
    QVariantMap out;
    for (const auto& r : fx_->log())
      if (r.request.path.endsWith(tail)) out = QJsonDocument::fromJson(r.request.body).object().toVariantMap();
    return out;
  }
  // Opens the event form on the seeded activity, as "Edit again" does.
  Q_INVOKABLE void editActivity(const QString& id) {
    routes::ActivityCreatePageRoute route;
    route.channelId = "e1";
    route.extra = models::ActivityModel::fromJson(fx_->state.tables["activities"][id.toStdString()]);
    router_->pushLocation(route.location(), route.extraValue());
  }
  // The kept draft of a new event of "e1" with this title; an empty title removes it.
  Q_INVOKABLE void putCreateDraft(const QString& title) {
    const std::string key = "activity_create_e1";
    static provider::Subscription hold;
    hold = activityContainer()->listen(bl::draftProvider(key), [](const auto*, const auto&) {});
    auto& store = activityContainer()->notifier(bl::draftProvider(key));
    models::ActivityModel draft;
    draft.title = title.toStdString();
    draft.type = models::ActivityType::offline;
    [](bl::Draft& store, std::string content, bool drop) -> QCoro::Task<> {
      if (drop) {
        co_await store.remove();
      } else {
        co_await store.upsert(std::move(content));
      }
    }(store, draft.toJson().dump(), title.isEmpty());
  }
  Q_INVOKABLE void reset() {
    fx_->clearLog();
    fx_->clearScriptedAnswers();
    toasts_.clear();
    opened_.clear();
  }
  // A user's record as a profile update from the service brings it, kept while the test runs.
  Q_INVOKABLE void putUser(const QString& id, const QString& nickname) {
    auto* c = provider::Container::root();
    kept_.push_back(c->listen(bl::userProvider(id.toStdString()), [](const auto*, const auto&) {}));
    models::UserStruct u;
    u.userId = id.toStdString();
    u.nickname = nickname.toStdString();
    u.username = u.nickname;
    c->notifier(bl::userProvider(u.userId)).insertUser(u);
  }
  Q_INVOKABLE QStringList toasts() const { return toasts_; }
  Q_INVOKABLE double pickedRatio() const { return pickedRatio_; }
  Q_INVOKABLE QStringList opened() const { return opened_; }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QColor pixel(const QString& file, int x, int y) const { return QImage(file).pixelColor(x, y); }

 private:
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  QStringList toasts_, opened_;
  std::vector<provider::Subscription> kept_;
  double pickedRatio_ = 0;
  int seeded_ = 0;
};

void setUpActivityQml() {
  dal::setEnv(dal::Env::prod);
  activity::testing::preloadActivityGuild();
  static QTemporaryDir folder;
  db::databaseSettings().folder = folder.path();
  activityDatabase() = db::AppDatabase::defaults("42");
  qAddPostRoutine([] { QCoro::waitFor(activityDatabase()->close()); });
  provider::Container::setRoot(activityContainer());
  static auto keep = activityContainer()->listen(bl::communitiesProvider, [](const auto*, const auto&) {});
  qmlRegisterSingletonType<ActivityTest>("Korvella.ActivityTest", 1, 0, "ActivityTest",
                                         [](QQmlEngine*, QJSEngine*) -> QObject* { return new ActivityTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpActivityQml)

#include "activity_qml_setup.moc"
