// The question screens over the loopback service's stateful question routes: user 42 is a member of community
// "g1" whose question channel "q1" each test fills with its own questions; "g2" with channel "q2" is a community
// the user has not joined.
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/question_answer/src/question_publish.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "app/routes/generated/app_routes.h"
#include "app/link_handler/link_handlers.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/opening/link_handler.h"
#include "extensions/src/detached_task.h"
#include "app/utils/post/file_picking.h"
#include "app/utils/post/post_navigation.h"
#include "business_layer/src/providers/circle/publish_progress.h"
#include "business_layer/src/providers/im/draft.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/question_answer/question_detail.h"
#include "business_layer/src/providers/question_answer/question_list.h"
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
Q_IMPORT_QML_PLUGIN(Korvella_CirclePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_QuestionAnswerPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RoutesPlugin)

namespace {

using namespace korvella;
using fake::Json;

std::shared_ptr<db::AppDatabase>& qaDatabase() {
  static std::shared_ptr<db::AppDatabase> database;
  return database;
}

provider::Container* qaContainer() {
  static auto* container = new provider::Container;
  return container;
}

class QuestionTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  QuestionTest() {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installContentState(fx_->opsOf(fake::Host::main), fx_->state);
    app::post::filePickingPorts().allowsAttachments = [](const std::string&) { return true; };
    app::post::filePickingPorts().warn = [this](const QString& t) { toasts_ << t; };
    app::post::filePickingPorts().openFiles = [this](QStringList, bool) -> QCoro::Task<QStringList> {
      co_return picks_.isEmpty() ? QStringList{} : picks_.takeFirst();
    };
    qa::QuestionPublishButton::infoToast() = [this](const QString& t) { toasts_ << t; };
    opening::openingPorts().infoToast = [this](const QString& t) { toasts_ << t; };
    opening::setInAppHandlersFactory(&links::inAppLinkHandlers);  // the chain a tapped link goes along
  }
  ~QuestionTest() override {
    GlobalEvents::instance().deliverPending();
    if (utils::rootRouter() == router_.get()) utils::setRootRouter(nullptr);
    opening::openingPorts().infoToast = nullptr;
    (void)host_.release();
    (void)fx_.release();
  }
  QObject* routerHost() { return host_.get(); }
  Q_INVOKABLE int depth() const { return static_cast<int>(router_->configuration().size()); }
  Q_INVOKABLE QString topPageKey() const {
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }
  // A link tapped outside any community, along the app's link chain.
  Q_INVOKABLE void openLink(const QString& link) { runDetached(opening::LinkHandler::inApp().handle(nullptr, link)); }
  // The answer page as an answer's reply button opens it: the input shown, the answer record as reply target.
  Q_INVOKABLE QString pushAnswerToReply(const QString& channel, const QString& postId, const QString& answerId) {
    routes::AnswerDetailPageRoute route;
    route.postId = postId;
    route.answerId = answerId;
    route.channelId = channel;
    route.autoShowInput = true;
    models::CommentModel answer;
    answer.commentId = answerId.toStdString();
    answer.postId = postId.toStdString();
    answer.channelId = channel.toStdString();
    answer.content = "The answer";
    route.extra = answer;
    (void)router_->pushLocation(route.location(), route.extraValue());
    return topPageKey();
  }
  // Pushes `location`; gives the new page's key.
  Q_INVOKABLE QString push(const QString& location) {
    (void)router_->pushLocation(location);
    return topPageKey();
  }
  // The question editor of `channel` pushed as the ask button pushes it.
  Q_INVOKABLE void pushQuestionEditor(const QString& channel) {
    pendingEditor_.emplace(app::post::openQuestionPublish(channel.toStdString(), "g1", nullptr, router_.get()));
  }

  // `count` questions of channel `channel` (newest last); every third resolved, the second featured, the third
  // favourited by user 42. `kinds` marks some by index: "top", "onlyMe", "video", "cover", "deleted".
  Q_INVOKABLE QStringList seed(const QString& channel, int count, const QVariantMap& kinds = {}) {
    auto& table = fx_->state.tables["questions"];
    QStringList ids;
    for (int i = 0; i < count; ++i) {
      const std::string id = std::to_string(900000 + ++seeded_);
      Json q{{"thread_id", id},
             {"channel_id", channel.toStdString()},
             {"community_id", channel == "q2" ? "g2" : "g1"},
             {"author", {{"user_id", "7"}}},
             {"title", "Question " + std::to_string(i + 1)},
             {"content", "Body"},
             {"created_at", QDateTime::currentSecsSinceEpoch() - (count - i) * 60},
             {"resolved", i % 3 == 0},
             {"view_number", 1200},
             {"comment_number", 3000000},
             {"ask_number", i == 0 ? 9 : 0}};
      if (i == 1) q["recommend_at"] = QDateTime::currentSecsSinceEpoch();
      // The fixture's requests carry no token: the service sees the empty user.
      q["_favoriters"] = i == 2 ? Json::array({"42", ""}) : Json::array();
      for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        if (it.value().toInt() != i) continue;
        if (it.key() == "top") q["is_top"] = true;
        if (it.key() == "onlyMe") q["display"] = 1;
        if (it.key() == "video") q["has_video"] = 1;
        if (it.key() == "deleted") q["status"] = 1;
        if (it.key() == "cover" || it.key() == "video")
          q["cover"] = Json{{"filename", "c.png"}, {"url", "http://127.0.0.1:1/c.png"}, {"width", 64},
                            {"height", 64}, {"size", 1}, {"content_type", "image/png"}}.dump();
      }
      table[id] = q;
      ids << QString::fromStdString(id);
    }
    return ids;
  }
  // Sets fields of a seeded question ("like_number", "display", ...).
  Q_INVOKABLE void setQuestion(const QString& id, const QVariantMap& fields) {
    auto& q = fx_->state.tables["questions"][id.toStdString()];
    for (auto it = fields.begin(); it != fields.end(); ++it)
      q[it.key().toStdString()] = Json::parse(QJsonDocument::fromVariant(QVariantList{it.value()}).toJson().toStdString())[0];
  }
  // `count` answers of the question (newest last), the first written by its asker; `text` replaces their text.
  Q_INVOKABLE void seedAnswers(const QString& questionId, int count, const QString& text = {}) {
    auto& table = fx_->state.tables["answers"];
    const Json q = fx_->state.tables["questions"][questionId.toStdString()];
    for (int i = 0; i < count; ++i) {
      const std::string id = std::to_string(800000 + ++seeded_);
      table[id] = Json{{"answer_id", id},
                       {"thread_id", questionId.toStdString()},
                       {"channel_id", q.value("channel_id", "")},
                       {"author", {{"user_id", i == 0 ? q["author"].value("user_id", "") : "8"}}},
                       {"content", text.isEmpty() ? "Answer " + std::to_string(i + 1) + ": take the early boat from the north pier."
                                                  : text.toStdString()},
                       {"created_at", QDateTime::currentSecsSinceEpoch() - (count - i) * 60}};
    }
  }
  // `count` replies under an answer (oldest first), the first by user `author`; gives their ids.
  Q_INVOKABLE QStringList seedReplies(const QString& answerId, int count, const QString& author = QStringLiteral("8")) {
    auto& table = fx_->state.tables["answers"];
    const Json a = table[answerId.toStdString()];
    QStringList ids;
    for (int i = 0; i < count; ++i) {
      const std::string id = std::to_string(800000 + ++seeded_);
      table[id] = Json{{"answer_id", id},
                       {"thread_id", a.value("thread_id", "")},
                       {"channel_id", a.value("channel_id", "")},
                       {"quote_l1", answerId.toStdString()},
                       {"author", {{"user_id", i == 0 ? author.toStdString() : "8"}}},
                       {"content", "Reply " + std::to_string(i + 1)},
                       {"created_at", QDateTime::currentSecsSinceEpoch() - (count - i) * 30}};
      ids << QString::fromStdString(id);
    }
    return ids;
  }
  // `count` replies in the thread of comment `commentId` under an answer (oldest first); gives their ids.
  Q_INVOKABLE QStringList seedThreadReplies(const QString& commentId, int count) {
    auto& table = fx_->state.tables["answers"];
    const Json c = table[commentId.toStdString()];
    QStringList ids;
    for (int i = 0; i < count; ++i) {
      const std::string id = std::to_string(800000 + ++seeded_);
      table[id] = Json{{"answer_id", id},
                       {"thread_id", c.value("thread_id", "")},
                       {"channel_id", c.value("channel_id", "")},
                       {"quote_l1", c.value("quote_l1", "")},
                       {"quote_l2", commentId.toStdString()},
                       {"author", {{"user_id", "8"}}},
                       {"content", "Thread reply " + std::to_string(i + 1)},
                       {"created_at", QDateTime::currentSecsSinceEpoch() - (count - i) * 10}};
      ids << QString::fromStdString(id);
    }
    return ids;
  }
  // Images on a seeded answer or reply.
  // `count` image tiles; `loaded`: pictures on disk that show, else addresses that never answer.
  Q_INVOKABLE void setAnswerImages(const QString& id, int count, bool loaded = false) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
      const std::string url = loaded ? QUrl::fromLocalFile(file("png")).toString().toStdString()
                                     : "http://127.0.0.1:1/a" + std::to_string(i) + ".png";
      list.push_back(Json{{"filename", "a.png"}, {"url", url}, {"size", 1},
                         {"width", 64}, {"height", 64}, {"content_type", "image/png"}});
    }
    fx_->state.tables["answers"][id.toStdString()]["attachments"] = list.dump();
  }
  // The ids of a question's answers and replies as the service holds them.
  Q_INVOKABLE QStringList answerIds(const QString& questionId) const {
    QStringList out;
    for (const auto& [id, a] : fx_->state.tables.at("answers"))
      if (a.value("thread_id", "") == questionId.toStdString()) out << QString::fromStdString(id);
    return out;
  }
  // The everyone role of "g1" grants exactly these permissions (values of the enumeration).
  Q_INVOKABLE void setEveryone(const QVariantList& permissions) {
    uint64_t bits = 0;
    for (const QVariant& p : permissions) bits = bl::PermissionX::addPermission(bl::Permission(p.toInt()), bits);
    qaContainer()->notifier(bl::rolesProvider).updateRole("g1", std::nullopt, false, std::nullopt, bits);
  }
  Q_INVOKABLE bool holds(int permission) const {
    return bl::PermissionX::hasPermission(bl::Permission(permission),
                                          qaContainer()->read(bl::permissionProvider({"q1", "g1"})));
  }
  // The reactions are refused (business code 1001) after `delayMs`.
  Q_INVOKABLE void refuseReactions(int delayMs) {
    auto a = fake::Answer::fail(1001, "Server busy");
    a.delay = std::chrono::milliseconds(delayMs);
    fx_->answer("QuestionAnswerApi.postReaction", a);
  }
  // Drops every question of the channel, and the held lists with them.
  // The question gone from the service; its answers stay.
  Q_INVOKABLE void removeQuestion(const QString& id) { fx_->state.tables["questions"].erase(id.toStdString()); }
  Q_INVOKABLE void clear(const QString& channel) {
    // The pages of the test before are destroyed first: they must not hear the lists rebuilt.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto& table = fx_->state.tables["questions"];
    for (auto it = table.begin(); it != table.end();)
      it = it->second.value("channel_id", "") == channel.toStdString() ? table.erase(it) : std::next(it);
    for (int t = 0; t < 3; ++t)
      qaContainer()->invalidate(bl::questionListProvider({channel.toStdString(), models::QuestionListType(t)}));
  }
  // The list requests of `kind` ("threads", "recommends", "favorites") as "page order resolve" lines; with
  // `channel`, only that channel's (a page of an earlier case may still be answered after the log is cleared).
  Q_INVOKABLE QStringList listRequests(const QString& kind, const QString& channel = {}) const {
    QStringList out;
    for (const auto& r : fx_->log()) {
      const QString last = r.request.path.section('/', -1);
      if (r.request.method != "GET" || last != kind) continue;
      if (!channel.isEmpty() && r.request.path.section('/', 3, 3) != channel) continue;
      const QString resolve = r.request.queryValue("resolve");
      out << QStringLiteral("%1 %2 %3").arg(r.request.queryValue("page"), r.request.queryValue("order"),
                                            resolve.isEmpty() ? QStringLiteral("-") : resolve);
    }
    return out;
  }
  // The requests other than GET whose path holds `part`, as "METHOD path".
  Q_INVOKABLE QStringList changes(const QString& part) const {
    QStringList out;
    for (const auto& r : fx_->log())
      if (r.request.method != "GET" && r.request.path.contains(part))
        out << r.request.method + " " + r.request.path + " " + QString::fromUtf8(r.request.body);
    return out;
  }
  // Answers sent are refused (business code 1001) while `refuse` holds.
  Q_INVOKABLE void refuseSend(bool refuse) {
    if (refuse)
      fx_->answer("QuestionAnswerApi.sendComment", fake::Answer::fail(1001, "Server busy"));
    else
      fx_->clearScriptedAnswers();
  }
  // Another screen asks question `postId` of "q1" for the answer input replying to `answerId` (none: an answer).
  Q_INVOKABLE void focusInput(const QString& postId, const QString& answerId = {}) {
    GlobalEventCircleFocus e;
    e.postId = postId.toStdString();
    if (!answerId.isEmpty()) {
      const auto& value = qaContainer()->read(bl::question_answer::questionDetailProvider({"q1", e.postId}));
      if (value.hasValue() && value.value())
        if (const auto it = value.value()->commentMap.find(answerId.toStdString()); it != value.value()->commentMap.end())
          e.comment = std::make_shared<const models::CommentModel>(*it->second);
    }
    GlobalEvents::instance().fire(std::move(e));
    GlobalEvents::instance().deliverPending();
  }
  Q_INVOKABLE void failLists(bool fail) {
    if (fail) {
      fx_->answer("QuestionAnswerApi.getAllPostList", fake::Answer::fail(1001, "Server busy"));
    } else {
      fx_->clearScriptedAnswers();
    }
  }
  // Announces an operation on a question of `channel`, as its detail page does.
  Q_INVOKABLE void operate(const QString& op, const QString& channel, const QString& postId,
                           const QVariantMap& fields = {}) {
    auto q = std::make_shared<models::QuestionPostModel>();
    q->postId = postId.toStdString();
    q->channelId = channel.toStdString();
    q->title = "Question changed";
    q->isFavorited = fields.value("isFavorited", true).toBool();
    if (fields.contains("recommendAt")) q->recommendAt = fields.value("recommendAt").toLongLong();
    GlobalEventCircleOperate e;
    e.postId = postId.toStdString();
    e.post = q;
    e.channelId = channel.toStdString();
    e.operation = op == "add" ? OperateType::add : op == "delete" ? OperateType::delete_ : OperateType::update;
    GlobalEvents::instance().fire(std::move(e));
    GlobalEvents::instance().deliverPending();
  }
  // Every question list page answers `ms` late; 0: at once.
  Q_INVOKABLE void slowLists(int ms) {
    auto& hooks = fx_->state.tables["content_hooks"];
    if (ms > 0)
      hooks["question_list_delay_ms"] = ms;
    else
      hooks.erase("question_list_delay_ms");
  }
  // Whether the container still holds the list (0 all, 1 featured, 2 favorite) of `channel`.
  Q_INVOKABLE bool holdsList(const QString& channel, int type) const {
    return qaContainer()->exists(bl::questionListProvider({channel.toStdString(), models::QuestionListType(type)}));
  }
  Q_INVOKABLE void selectOther(const QString& id) { bl::selectedOther().setValue(id); }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE void reset() {
    router_->go(QStringLiteral("/friend"));
    fx_->clearLog();
    fx_->clearScriptedAnswers();
    slowLists(0);
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

  // ---- the editors
  Q_INVOKABLE QStringList toasts() const { return toasts_; }
  Q_INVOKABLE void clearEditorState() {
    toasts_.clear();
    picks_.clear();
    keep_.clear();
  }
  // The open-file dialog's next answer: files of these kinds ("png", "video").
  Q_INVOKABLE void scriptPicks(const QStringList& kinds) {
    QStringList paths;
    for (const QString& k : kinds) paths << file(k);
    picks_ << paths;
  }
  Q_INVOKABLE int picksLeft() const { return int(picks_.size()); }
  Q_INVOKABLE QString draftOf(const QString& key) {
    const auto row = QCoro::waitFor(provider::futureOf(*qaContainer(), bl::draftProvider(key.toStdString())));
    return row ? QString::fromStdString(row->content) : QString();
  }
  Q_INVOKABLE void keepDraft(const QString& key, const QString& json) {
    auto& draft = qaContainer()->notifier(bl::draftProvider(key.toStdString()));
    QCoro::waitFor(json.isEmpty() ? draft.remove() : draft.upsert(json.toStdString()));
  }
  Q_INVOKABLE void setPublishFlag(const QString& key, bool on) { bl::togglePublishProgress(key.toStdString(), on); }
  Q_INVOKABLE bool flagOn(const QString& key) const { return bl::publishProgressShow(key.toStdString()).value(); }
  // The question editor as its route opens it; `post` is a question's JSON (an edit or a kept draft) or "".
  Q_INVOKABLE void openQuestionEditor(QObject* editor, const QString& channel, const QString& post) {
    models::CircleParamBean b;
    b.circleId = channel.toStdString();
    b.communityId = std::string("g1");
    if (!post.isEmpty()) b.postModel = models::QuestionPostModel::fromJson(Json::parse(post.toStdString()));
    if (auto* e = qobject_cast<qa::QuestionPublishEditor*>(editor)) e->setParam(b);
  }
  // The answer editor for question `postId` of `channel`, as "Write Answer" opens it.
  Q_INVOKABLE void openAnswerEditor(QObject* editor, const QString& channel, const QString& postId) {
    models::CommentModel t;
    t.channelId = channel.toStdString();
    t.postId = postId.toStdString();
    t.author.userId = "42";
    if (auto* e = qobject_cast<qa::AnswerPublishEditor*>(editor)) e->setTemplate(t, "g1", "A question");
  }
  // Keeps the question's detail (and so its answer list) alive and loaded, as its open page does.
  Q_INVOKABLE void watchQuestion(const QString& channel, const QString& postId) {
    const bl::question_answer::QuestionDetailKey key{channel.toStdString(), postId.toStdString()};
    keep_.push_back(qaContainer()->listen(bl::question_answer::questionDetailProvider(key), [](const auto*, const auto&) {}));
    (void)QCoro::waitFor(provider::futureOf(*qaContainer(), bl::question_answer::questionDetailProvider(key)));
  }
  // The send state of each answer in the question's loaded list, newest first: "text:status".
  Q_INVOKABLE QStringList shownAnswers(const QString& channel, const QString& postId) {
    const bl::question_answer::QuestionDetailKey key{channel.toStdString(), postId.toStdString()};
    const auto& value = qaContainer()->read(bl::question_answer::questionDetailProvider(key));
    QStringList out;
    if (!value.hasValue() || !value.value()) return out;
    for (const auto& c : value.value()->comments)
      if (c) out << QString::fromStdString(c->content) + ":" + QString::number(int(c->sendStatus));
    return out;
  }
  // Screens made from now on take the mobile browser's forms, or the desktop's again.
  Q_INVOKABLE void useMobileBrowser(bool on) { router::setPlatform(router::Platform{true, on}); }
  Q_INVOKABLE int failedStatus() const { return int(models::SendStatus::failed); }
  Q_INVOKABLE void refuseQuestion(bool refuse) {
    if (refuse)
      fx_->answer("QuestionAnswerApi.sendQuestion", fake::Answer::fail(1001, "Server busy"));
    else
      fx_->clearScriptedAnswers();
  }
  Q_INVOKABLE QStringList questionTitles(const QString& channel) const {
    QStringList out;
    for (const auto& [id, q] : fx_->state.tables.at("questions"))
      if (q.value("channel_id", std::string()) == channel.toStdString()) out << QString::fromStdString(q.value("title", std::string()));
    return out;
  }

 private:
  QStringList toasts_;
  QList<QStringList> picks_;
  std::vector<provider::Subscription> keep_;
  QTemporaryDir files_;
  int fileSerial_ = 0;
  QString file(const QString& kind) {
    const QString path = files_.path() + "/" + kind + QString::number(++fileSerial_) + (kind == "video" ? ".mp4" : kind == "png" ? ".png" : ".jpg");
    if (kind == "video") {
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write("not a real video");
    } else {
      QImage image(24, 16, QImage::Format_RGB32);
      image.fill(Qt::red);
      image.save(path);
    }
    return path;
  }

  std::unique_ptr<api::testing::ApiFixture> fx_;
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  std::optional<QCoro::Task<std::optional<QVariant>>> pendingEditor_;
  int seeded_ = 0;
};

models::CommunityStruct community(const char* id, const char* name) {
  models::CommunityStruct c;
  c.communityId = id;
  c.name = name;
  c.ownerId = "1";
  return c;
}

std::shared_ptr<models::ChannelStruct> channel(const char* community, const char* id) {
  auto c = std::make_shared<models::ChannelStruct>();
  c->communityId = community;
  c->channelId = id;
  c->type = models::ChannelType::forum;
  c->name = "Questions";
  return c;
}

void setUpQuestionQml() {
  dal::setEnv(dal::Env::prod);
  auto user = std::make_shared<api::LoggedInUser>();
  user->userId = "42";
  bl::loggedInUser().setValue(bl::LoggedInUserValue{user});
  db::Preloader::communities = {community("g1", "Korvella Guild")};
  auto everyone = std::make_shared<models::RoleStruct>();
  everyone->communityId = "g1";
  everyone->roleId = "g1";
  everyone->name = "everyone";
  everyone->type = models::CommunityRoleType::everyone;
  everyone->permissions = bl::PermissionX::sendContent;
  db::Preloader::roles = {everyone};
  db::Preloader::channels = {channel("g1", "q1"), channel("g2", "q2")};
  static QTemporaryDir folder;
  db::databaseSettings().folder = folder.path();
  qaDatabase() = db::AppDatabase::defaults("42");
  // The read state a published question moves lives in the boxes.
  static QTemporaryDir keys;
  boxes::boxesSettings().documentsFolder = folder.path();
  boxes::boxesSettings().secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
  QCoro::waitFor(boxes::openDatabase("42"));
  qAddPostRoutine([] { QCoro::waitFor(qaDatabase()->close()); });
  provider::Container::setRoot(qaContainer());
  static auto keep = qaContainer()->listen(bl::communitiesProvider, [](const auto*, const auto&) {});
  qmlRegisterSingletonType<QuestionTest>("Korvella.QuestionTest", 1, 0, "QuestionTest",
                                         [](QQmlEngine*, QJSEngine*) -> QObject* { return new QuestionTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpQuestionQml)

#include "question_answer_qml_setup.moc"
