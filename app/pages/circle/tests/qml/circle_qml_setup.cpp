// The circle detail widgets on screen over the loopback service's stateful circle routes: user 42 is a member of
// community "g1" whose everyone role grants what a test sets; circle "c1" belongs to it, while "g2" is a
// community the user has not joined. Each test seeds its own post, so details of earlier tests never answer.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/circle/src/circle_detail_models.h"
#include "app/pages/circle/src/circle_publish.h"
#include "app/pages/circle/src/circle_publish_media.h"
#include "app/pages/circle/src/circle_publish_rich_text.h"
#include "app/pages/circle/src/circle_post_lists.h"
#include "app/pages/circle/src/circle_topics_page.h"
#include "app/utils/post/file_picking.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/circle/circle_detail.h"
#include "business_layer/src/providers/circle/circle_lists.h"
#include "business_layer/src/providers/circle/circle_topics.h"
#include "business_layer/src/providers/circle/circle_video_gallery.h"
#include "business_layer/src/providers/circle/publish_progress.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "tools/fake_service/routes_content.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CirclePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_InputMenuPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_OpeningPlugin)

namespace {

using namespace korvella;
using fake::Json;

std::shared_ptr<db::AppDatabase>& circleDatabase() {
  static std::shared_ptr<db::AppDatabase> database;
  return database;
}

provider::Container* circleContainer() {
  static auto* container = new provider::Container;
  return container;
}

class CircleTest : public QObject {
  Q_OBJECT
 public:
  CircleTest() {
    // Sheets go through the router; nothing shows them here, the location tells what opened.
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    utils::setRootRouter(router_.get());
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installContentState(fx_->opsOf(fake::Host::main), fx_->state);
    circle::CircleCommentList::ports().warningToast = [this](const QString& t) { toasts_ << t; };
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts_ << t.value_or(QString()); };
    opening::openingPorts().infoToast = [this](const QString& t) { toasts_ << t; };
    circle::CirclePublishButton::ports().infoToast = [this](const QString& t) { toasts_ << t; };
    circle::topicToastPort() = [this](const QString& kind, const QString& t) { toasts_ << kind + ": " + t; };
    circle::CircleSearchModel::debounce() = std::chrono::milliseconds(150);
    bl::CircleSearchList::searchDelay() = std::chrono::milliseconds(50);
    circle::CirclePublishButton::ports().openEditor = [this](models::CircleParamBean b,
                                                            std::optional<models::PostAttachmentType> type) {
      const QString kind = !type ? QStringLiteral("-")
                           : *type == models::PostAttachmentType::richText ? QStringLiteral("richText")
                           : *type == models::PostAttachmentType::video    ? QStringLiteral("video")
                                                                           : QStringLiteral("image");
      editors_ << QStringLiteral("%1 topic=%2 page=%3 medias=%4 title=%5")
                      .arg(kind, QString::fromStdString(b.topic ? b.topic->topicId : std::string("-")),
                           b.fromPageType == models::CirclePageType::topic ? QStringLiteral("topic")
                                                                            : QStringLiteral("home"),
                           b.medias ? QString::number(b.medias->size()) : QStringLiteral("-"),
                           QString::fromStdString(b.postModel ? b.postModel->title.value_or("") : std::string("-")));
    };
    app::post::filePickingPorts().allowsAttachments = [this](const std::string&) { return attachable_; };
    app::post::filePickingPorts().warn = [this](const QString& t) { toasts_ << t; };
    app::post::filePickingPorts().openFiles = [this](QStringList, bool) -> QCoro::Task<QStringList> {
      co_return picks_.isEmpty() ? QStringList{} : picks_.takeFirst();
    };
    circle::CircleCommentList::highlightMs() = 300;
    circle::CircleCommentList::fadeMs() = 100;
    focus_ = GlobalEvents::instance().listen<GlobalEventCircleFocus>([this](const GlobalEventCircleFocus& e) {
      events_ << "focus " + QString::fromStdString(e.comment ? e.comment->commentId : std::string("-"));
    });
    jump_ = GlobalEvents::instance().listen<GlobalEventCircleJump>(
        [this](const GlobalEventCircleJump&) { events_ << "jump"; });
    video_ = GlobalEvents::instance().listen<GlobalEventCircleVideoComment>(
        [this](const GlobalEventCircleVideoComment& e) { events_ << (e.focusInput ? "video input" : "video list"); });
  }

  // The engine drops its singletons at exit, after the application's own teardown began: the loopback hosts and
  // what they answer stay until the process ends.
  ~CircleTest() override {
    GlobalEvents::instance().deliverPending();
    // Each test file's engine makes its own singleton: the next one must not hear into this one.
    focus_.cancel();
    jump_.cancel();
    video_.cancel();
    if (utils::rootRouter() == router_.get()) utils::setRootRouter(nullptr);
    (void)fx_.release();
  }

  // A post of circle "c1" (community "g1", or "g2" when `joined` is false) by user 7 with `comments` top-level
  // comments (the newest by the post's author), `replies` replies on the newest one and `likers` likers.
  Q_INVOKABLE QString seedPost(int comments, int replies, int likers, bool joined = true) {
    const std::string post = "p" + std::to_string(++seeded_);
    auto& posts = fx_->state.tables["circle_posts"];
    auto& table = fx_->state.tables["circle_comments"];
    Json likerIds = Json::array();
    for (int i = 0; i < likers; ++i) likerIds.push_back(std::to_string(1000 + i));
    posts[post] = Json{{"post_id", post},
                       {"channel_id", "c1"},
                       {"community_id", joined ? "g1" : "g2"},
                       {"author", {{"user_id", "7"}}},
                       {"title", "Harbour"},
                       {"content", "Morning light"},
                       {"post_type", "image"},
                       {"comment_number", comments + replies},
                       {"_likers", likerIds},
                       {"like_number", likers}};
    std::string newest;
    for (int i = 0; i < comments; ++i) {
      const std::string id = post + "-" + std::to_string(100 + i);
      const bool last = i + 1 == comments;
      table[id] = Json{{"comment_id", id},
                       {"post_id", post},
                       {"channel_id", "c1"},
                       {"author", {{"user_id", last ? "7" : std::to_string(8 + i % 3)}}},
                       {"content", "Comment " + std::to_string(i + 1)},
                       {"created_at", nowSeconds() - 600},
                       {"like_number", i % 3}};
      if (last) newest = id;
    }
    for (int r = 0; r < replies; ++r) {
      const std::string id = post + "-" + std::to_string(500 + r);
      table[id] = Json{{"comment_id", id},
                       {"post_id", post},
                       {"channel_id", "c1"},
                       {"quote_l1", newest},
                       {"author", {{"user_id", r == 0 ? "7" : "9"}}},
                       {"content", "Reply " + std::to_string(r + 1)},
                       {"created_at", nowSeconds() - 300},
                       {"like_number", 0}};
      if (r == 1) table[id]["quote_l2"] = post + "-missing";
      if (r == 2) table[id]["quote_l2"] = post + "-500";
    }
    return QString::fromStdString(post);
  }
  // Gives the comment an attachment; with `blank` its text is only white space.
  Q_INVOKABLE void attachPicture(const QString& commentId, bool blank) {
    auto& c = fx_->state.tables["circle_comments"][commentId.toStdString()];
    c["attachments"] = Json::array({Json{{"filename", "a.png"},
                                         {"url", "http://127.0.0.1:1/a.png"},
                                         {"size", 1},
                                         {"width", 400},
                                         {"height", 100},
                                         {"content_type", "image/png"}}})
                           .dump();  // the service sends attachments as JSON text
    if (blank) c["content"] = "  \n ";
  }
  Q_INVOKABLE void setCommentText(const QString& commentId, const QString& text) {
    fx_->state.tables["circle_comments"][commentId.toStdString()]["content"] = text.toStdString();
  }
  Q_INVOKABLE void setCommentAuthor(const QString& commentId, const QString& userId) {
    fx_->state.tables["circle_comments"][commentId.toStdString()]["author"] = Json{{"user_id", userId.toStdString()}};
  }
  // Sets one service field of a seeded post ("display" takes the service's number, "post_type" its name).
  Q_INVOKABLE void setPostField(const QString& post, const QString& key, const QVariant& value) {
    auto& p = fx_->state.tables["circle_posts"][post.toStdString()];
    if (value.typeId() == QMetaType::QString) {
      p[key.toStdString()] = value.toString().toStdString();
    } else {
      p[key.toStdString()] = value.toLongLong();
    }
  }
  // The post was deleted, as its detail announces it.
  Q_INVOKABLE void deletePost(const QString& post) {
    GlobalEventCircleOperate event;
    event.postId = post.toStdString();
    event.operation = OperateType::delete_;
    GlobalEvents::instance().fire(std::move(event));
  }
  // The post's author becomes the signed-in user (42).
  Q_INVOKABLE void ownPost(const QString& post) {
    fx_->state.tables["circle_posts"][post.toStdString()]["author"] = Json{{"user_id", "42"}};
  }
  // Opens the post's detail and keeps it open until the next reset.
  Q_INVOKABLE void open(const QString& post) {
    keep_ = circleContainer()->listen(bl::circle::circleDetailProvider({"c1", post.toStdString()}),
                                      [](const auto*, const auto&) {});
  }
  Q_INVOKABLE void setJump(const QString& post, const QString& commentId) {
    const auto v = circleContainer()->read(bl::circle::circleDetailProvider({"c1", post.toStdString()}));
    if (v.hasValue()) v.value()->jumpCommentId = commentId.toStdString();
  }
  Q_INVOKABLE QString jumpOf(const QString& post) const {
    const auto v = circleContainer()->read(bl::circle::circleDetailProvider({"c1", post.toStdString()}));
    return v.hasValue() && v.value()->jumpCommentId ? QString::fromStdString(*v.value()->jumpCommentId) : QString();
  }
  // Sends a new top-level comment through the post's detail, as the comment input does.
  Q_INVOKABLE void send(const QString& post, const QString& text, int delayMs, bool refuse) {
    auto& hooks = fx_->state.tables["content_hooks"];
    hooks["comment_send_delay_ms"] = delayMs;
    hooks["comment_send_refuse"] = refuse;
    auto comment = std::make_shared<models::CommentModel>();
    comment->postId = post.toStdString();
    comment->content = text.toStdString();
    comment->author.userId = "42";
    comment->channelId = "c1";
    [](std::string id, bl::CommentPtr c) -> QCoro::Task<> {
      try {
        co_await circleContainer()->notifier(bl::circle::circleDetailProvider({"c1", id})).sendComment(c);
      } catch (const std::exception&) {
      }
    }(post.toStdString(), comment);
  }
  // The service holds each later topic list answer back by `ms`.
  Q_INVOKABLE void holdTopicList(int ms) { fx_->state.tables["content_hooks"]["topic_list_delay_ms"] = ms; }
  Q_INVOKABLE void setRefuse(bool refuse) { fx_->state.tables["content_hooks"]["comment_send_refuse"] = refuse; }
  // The everyone role of "g1" grants exactly these permissions (values of the enumeration).
  Q_INVOKABLE void setEveryone(const QVariantList& permissions) {
    uint64_t bits = 0;
    for (const QVariant& p : permissions) bits = bl::PermissionX::addPermission(bl::Permission(p.toInt()), bits);
    circleContainer()->notifier(bl::rolesProvider).updateRole("g1", std::nullopt, false, std::nullopt, bits);
  }
  // Whether the role change reached the user's bits in "c1" (they are recomputed a turn later).
  Q_INVOKABLE bool holds(int permission) const {
    const uint64_t bits = circleContainer()->read(bl::permissionProvider({"c1", "g1"}));
    return bl::PermissionX::hasPermission(bl::Permission(permission), bits);
  }
  Q_INVOKABLE void failLikeList(bool fail) {
    if (fail)
      fx_->answer("CircleApi.getPostLikeList", fake::Answer::fail(1001, "Server busy"));
    else
      fx_->clearScriptedAnswers();
  }
  // The feed's pages fail with `code` (2420 and 2023: a visitor may not look) until the next reset.
  Q_INVOKABLE void failFeed(int code = 1001) {
    fx_->answer("CircleApi.getPostList", fake::Answer::fail(code, "Server busy"));
  }
  Q_INVOKABLE void failDetail() { fx_->answer("CircleApi.getPostDetail", fake::Answer::fail(1001, "Server busy")); }
  // The focus event of the bar or the video panel, for `post`, without a comment.
  Q_INVOKABLE void focusPost(const QString& post) {
    GlobalEventCircleFocus event;
    event.postId = post.toStdString();
    GlobalEvents::instance().fire(std::move(event));
  }
  // The thread id the service stored for the comment with this text; "-" when it has none, "" when not stored.
  Q_INVOKABLE QString storedQuote(const QString& text) const {
    for (const auto& [id, c] : fx_->state.tables["circle_comments"])
      if (c.value("content", "") == text.toStdString())
        return c.contains("quote_l1") && c["quote_l1"].is_string()
                   ? QString::fromStdString(c["quote_l1"].get<std::string>())
                   : QStringLiteral("-");
    return {};
  }
  // Fills circle "c1"'s video gallery with `count` video posts (each seeded with two comments and a liker) and
  // opens it at `openAt`. The second post has a blank title. Their addresses lead nowhere: no player loads.
  Q_INVOKABLE QStringList fillGallery(int count, int openAt, const QString& author = QStringLiteral("7")) {
    std::vector<models::PostPtr> posts;
    QStringList ids;
    for (int i = 0; i < count; ++i) {
      const QString id = seedPost(2, 0, 1);
      auto post = std::make_shared<models::PostModel>();
      post->postId = id.toStdString();
      post->channelId = "c1";
      post->communityId = "g1";
      post->author.userId = author.toStdString();
      post->postType = models::PostAttachmentType::video;
      post->title = i == 1 ? std::string("  ") : "Clip " + std::to_string(i);
      post->content = "First line " + std::to_string(i) + "\nSecond line";
      auto clip = std::make_shared<models::AttachmentStruct>();
      clip->uploadedFilename = "http://127.0.0.1:1/v" + std::to_string(i) + ".mp4";
      clip->contentType = "video/mp4";
      clip->width = 240;
      clip->height = 320;
      post->attachments = std::vector<models::AttachmentPtr>{clip};
      posts.push_back(post);
      ids << id;
    }
    gallery_ = circleContainer()->listen(bl::circleVideoGalleryProvider("c1"), [](const auto*, const auto&) {});
    circleContainer()
        ->notifier(bl::circleVideoGalleryProvider("c1"))
        .initializeForVideoList(ids.value(openAt).toStdString(), std::move(posts));
    return ids;
  }
  // Marks a gallery post deleted ("deleted") or seen by its author only ("onlyMe").
  Q_INVOKABLE void markGalleryPost(int index, const QString& how) {
    const auto s = circleContainer()->read(bl::circleVideoGalleryProvider("c1"));
    if (!s || index >= int(s->videoPosts.size())) return;
    auto& post = *s->videoPosts[size_t(index)];
    if (how == QLatin1String("deleted")) post.isDeleted = true;
    if (how == QLatin1String("onlyMe")) post.display = models::PostVisible::onlyMe;
  }
  // The user's current call: in `room`, or in none for an empty one.
  Q_INVOKABLE void setCallRoom(const QString& room) {
    circleContainer()->notifier(bl::currentCallSessionProvider).update([&](const bl::CallSessionState& st) {
      return st.copyWith({.roomId = room.toStdString()});
    });
  }
  Q_INVOKABLE bool galleryPrepared(const QString& postId) {
    return circleContainer()->notifier(bl::circleVideoGalleryProvider("c1")).isPrepared(postId.toStdString());
  }
  // The requests whose path ends with `tail` (and whose method is `method`, when given), as "METHOD path?query".
  Q_INVOKABLE QStringList requests(const QString& tail, const QString& method = {}) const {
    QStringList out;
    for (const auto& r : fx_->log())
      if (r.request.path.endsWith(tail) && (method.isEmpty() || r.request.method == method)) {
        QStringList query;
        for (const auto& [key, value] : r.request.query) query << key + "=" + value;
        out << r.request.method + " " + r.request.path + "?" + query.join('&');
      }
    return out;
  }
  // The bodies of the requests whose path ends with `tail` and whose method is `method`.
  Q_INVOKABLE QStringList bodies(const QString& tail, const QString& method) const {
    QStringList out;
    for (const auto& r : fx_->log())
      if (r.request.path.endsWith(tail) && r.request.method == method) out << QString::fromUtf8(r.request.body);
    return out;
  }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE void push(const QString& location) { router_->pushLocation(location); }
  // A post's page as a card opens it: its detail, or the video gallery ("gallery").
  Q_INVOKABLE void pushPost(const QString& kind, const QString& postId) {
    const routes::OpenPostDetailParams ids = routes::OpenCircleDetailWithIdsParams{QStringLiteral("c1"), postId, std::nullopt};
    if (kind == QLatin1String("gallery")) {
      routes::CircleVideoGalleryRoute route;
      route.extra = ids;
      router_->pushLocation(route.location(), route.extraValue());
    } else {
      routes::CircleDetailPageRoute route;
      route.extra = ids;
      router_->pushLocation(route.location(), route.extraValue());
    }
  }
  Q_INVOKABLE void useLanguage(const QString& name) { l10n::setLanguage(l10n::languageFromName(name)); }
  Q_INVOKABLE void useRightToLeft(bool on) {
    QGuiApplication::setLayoutDirection(on ? Qt::RightToLeft : Qt::LeftToRight);
  }
  // The keys of the router's pages, bottom first: a test's stand-in slot takes one to sit in that page.
  Q_INVOKABLE QStringList pageKeys() const {
    QStringList keys;
    for (const auto& e : router_->configuration()) keys << e.pageKey;
    return keys;
  }
  Q_INVOKABLE void reset() {
    router_->go(QStringLiteral("/friend"));
    setCallRoom({});
    keep_ = {};
    gallery_ = {};
    feed_ = {};
    dal::removeAuthorization();
    fx_->clearLog();
    fx_->clearScriptedAnswers();
    fx_->state.tables["content_hooks"].clear();
    toasts_.clear();
    events_.clear();
    editors_.clear();
    picks_.clear();
    publishing_ = {};
    attachable_ = true;
  }
  // Whether the circle takes attachments from the user.
  Q_INVOKABLE void setAttachable(bool on) { attachable_ = on; }
  // Fixture files by kind, as the URLs a drop carries.
  Q_INVOKABLE QList<QUrl> fileUrls(const QStringList& kinds) {
    QList<QUrl> urls;
    for (const QString& k : kinds) urls << QUrl::fromLocalFile(file(k));
    return urls;
  }
  Q_INVOKABLE QStringList toasts() const { return toasts_; }
  // The editors the publish button opened: "<type> topic=<id> page=<home|topic> medias=<n|-> title=<draft title|->".
  Q_INVOKABLE QStringList editors() const { return editors_; }
  // Keeps `json` as the draft of `key` ("" removes it); true once written.
  Q_INVOKABLE bool keepDraft(const QString& key, const QString& json) {
    auto& draft = circleContainer()->notifier(bl::draftProvider(key.toStdString()));
    QCoro::waitFor(json.isEmpty() ? draft.remove() : draft.upsert(json.toStdString()));
    return true;
  }
  Q_INVOKABLE void setPublishFlag(const QString& key, bool on) { bl::togglePublishProgress(key.toStdString(), on); }
  // As an editor hands a kept draft over: starts its publication and shows the banner; with `refuse` the
  // service turns the post down.
  Q_INVOKABLE void startPublish(const QString& key, bool refuse) {
    if (refuse) fx_->answer("CircleApi.sendPost", fake::Answer::fail(2001, "Not allowed here"));
    publishing_ = circleContainer()->listen(bl::publishProgressProvider(key.toStdString()), [](const auto*, const auto&) {});
    (void)circleContainer()->notifier(bl::publishProgressProvider(key.toStdString())).startPublish();
    bl::togglePublishProgress(key.toStdString(), true);
  }
  // A publication of draft `key` (a circle's id) ended, as the publisher announces it.
  Q_INVOKABLE void announcePublished(const QString& key, bool success) {
    auto progress = std::make_shared<PostPublishProgress>();
    progress->draftKey = key.toStdString();
    progress->isSuccess = success;
    GlobalEvents::instance().fire(GlobalEventCirclePublish{.progress = progress});
    GlobalEvents::instance().deliverPending();
  }
  // Bus events heard, delivered first.
  Q_INVOKABLE QStringList events() {
    GlobalEvents::instance().deliverPending();
    return events_;
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

  // Circle `circle`'s topics become `names` (in that order, a post in the first) and are fetched again.
  Q_INVOKABLE void seedTopics(const QString& circle, const QStringList& names) {
    auto& topics = fx_->state.tables["circle_topics"];
    for (auto it = topics.begin(); it != topics.end();)
      it = it->second.value("circle_id", "") == circle.toStdString() ? topics.erase(it) : std::next(it);
    for (int i = 0; i < names.size(); ++i)
      topics[circle.toStdString() + "-t" + std::to_string(i)] =
          Json{{"circle_id", circle.toStdString()}, {"name", names[i].toStdString()}, {"position", i}};
    circleContainer()->invalidate(bl::circleTopicListProvider(circle.toStdString()));
  }
  // Whether circle `circle`'s topics are fetched: while a fetch runs the list shows the previous ones, and its answer
  // would replace a change made meanwhile.
  Q_INVOKABLE bool topicsFetched(const QString& circle) const {
    return !circleContainer()->read(bl::circleTopicListProvider(circle.toStdString())).isLoading();
  }
  // The service answers `op` (a circle operation, "positionTopic") with a refusal, or drops the connection.
  Q_INVOKABLE void refuse(const QString& op, const QString& message, bool drop = false) {
    const std::string id = "CircleApi." + op.toStdString();
    fake::Answer a = fake::Answer::fail(1001, message);
    if (drop) a.dropConnection = true;
    fx_->answer(id.c_str(), a);
  }
  // `count` posts of user 42 in community `community` (circle `circle`), titled "<prefix> <n>".
  Q_INVOKABLE void seedOwnPosts(const QString& community, const QString& circle, int count, const QString& prefix) {
    auto& posts = fx_->state.tables["circle_posts"];
    for (int i = 0; i < count; ++i) {
      const std::string id = "own" + std::to_string(++seeded_);
      posts[id] = Json{{"post_id", id}, {"channel_id", circle.toStdString()}, {"community_id", community.toStdString()},
                       {"author", {{"user_id", "42"}}}, {"title", prefix.toStdString() + " " + std::to_string(i + 1)},
                       {"content", "Own words"}, {"post_type", "image"}, {"like_number", 0}};
    }
  }
  // Requests carry user 42's token until the next reset (the service otherwise sees no user).
  Q_INVOKABLE void authorize() {
    fx_->state.tokens["circle-own-token"] = "42";
    dal::setAuthorization(QStringLiteral("circle-own-token"));
  }
  // Starts the circle's "Newest" feed, whose posts the search looks through.
  Q_INVOKABLE void holdFeed(const QString& circle) {
    circleContainer()->invalidate(bl::circleListProvider(bl::CircleListKey{circle.toStdString()}));
    feed_ = circleContainer()->listen(bl::circleListProvider(bl::CircleListKey{circle.toStdString()}),
                                      [](const auto*, const auto&) {});
  }
  Q_INVOKABLE bool feedLoaded(const QString& circle) const {
    return circleContainer()->read(bl::circleListProvider(bl::CircleListKey{circle.toStdString()})).hasValue();
  }
  Q_INVOKABLE void clearOwnLists() {
    auto& posts = fx_->state.tables["circle_posts"];
    for (auto it = posts.begin(); it != posts.end();) it = it->first.rfind("own", 0) == 0 ? posts.erase(it) : std::next(it);
    for (const auto& c : {std::optional<std::string>(), std::optional<std::string>("g1"), std::optional<std::string>("g2")})
      circleContainer()->invalidate(bl::circleMyListProvider(bl::CircleMyListKey{c}));
  }

  // Opens the media editor as its route would: `param` holds circleId, topicId/topicName (a topic tab),
  // medias (kinds handed over: "image", "video") and post (a post's JSON, for an edit or a restored draft).
  models::CircleParamBean editorParam(const QVariantMap& param) {
    models::CircleParamBean b;
    b.circleId = param.value("circleId", "c1").toString().toStdString();
    b.communityId = std::string("g1");
    b.fromPageType = models::CirclePageType::homeList;
    if (const QString topic = param.value("topicId").toString(); !topic.isEmpty()) {
      b.topic = models::TopicModel{.name = param.value("topicName").toString().toStdString(), .topicId = topic.toStdString()};
      b.fromPageType = models::CirclePageType::topic;
    }
    if (param.contains("medias")) {
      std::vector<models::AttachmentPtr> list;
      for (const QVariant& kind : param.value("medias").toList()) list.push_back(attachment(kind.toString()));
      b.medias = list;
    }
    if (const QString post = param.value("post").toString(); !post.isEmpty())
      b.postModel = models::PostModel::fromJson(Json::parse(post.toStdString()));
    return b;
  }
  Q_INVOKABLE void openMediaEditor(QObject* editor, const QVariantMap& param) {
    if (auto* e = qobject_cast<circle::CirclePublishMediaEditor*>(editor)) e->setParam(editorParam(param));
  }
  // The long article editor, opened the same way.
  Q_INVOKABLE void openRichTextEditor(QObject* editor, const QVariantMap& param) {
    if (auto* e = qobject_cast<circle::CirclePublishRichTextEditor*>(editor)) e->setParam(editorParam(param));
  }
  // What the web-page editor reports after a keystroke: the title and the body's operations (JSON text).
  Q_INVOKABLE void typeRichText(QObject* editor, const QString& title, const QString& ops) {
    auto* e = qobject_cast<circle::CirclePublishRichTextEditor*>(editor);
    if (!e) return;
    e->takeSnapshot(quill::RichTextSnapshot(Json{{"title", title.toStdString()}, {"content", Json::parse(ops.toStdString())}}));
  }
  // While held, the long article editor's draft writes wait for a flush (their timers never fire).
  Q_INVOKABLE void holdDraftTimers(bool hold) {
    struct Held final : quill::EditorTimers {
      Handle start(std::chrono::milliseconds, std::function<void()>) override { return ++last; }
      void cancel(Handle) override {}
      Handle last = 0;
    };
    circle::CirclePublishRichTextEditor::draftTimers() =
        hold ? std::function<std::shared_ptr<quill::EditorTimers>()>([] { return std::make_shared<Held>(); })
             : std::function<std::shared_ptr<quill::EditorTimers>()>(quill::makeQtEditorTimers);
  }
  // The application's state as the platform reports it: "inactive", "hidden" or "active".
  Q_INVOKABLE void announceApplicationState(const QString& state) {
    emit qGuiApp->applicationStateChanged(state == "active"     ? Qt::ApplicationActive
                                          : state == "hidden" ? Qt::ApplicationHidden
                                                              : Qt::ApplicationInactive);
  }
  // What the editor page reports: "focus" (the body), "title_focus", or "focused" (a state with the focus).
  // What the editor's insert host gets from a phone's "@" ("members": "!id shown" each) or "#" sheet
  // ("channels": "id name" each), joined by "|", once the page has answered its sheet request.
  Q_INVOKABLE void askMentionSheet(QObject* editor, const QString& trigger) {
    auto* e = qobject_cast<circle::CirclePublishRichTextEditor*>(editor);
    if (!e) return;
    sheetAnswer_.clear();
    auto run = [](QPointer<CircleTest> self, circle::CirclePublishRichTextEditor* e, QString trigger) -> QCoro::Task<> {
      QStringList got;
      if (trigger == QLatin1String("#")) {
        for (const auto& c : co_await e->pickChannels()) got << c.id + QLatin1Char(' ') + c.name;
      } else {
        for (const auto& m : co_await e->pickMentions()) got << m.sign + m.id + QLatin1Char(' ') + m.displayText;
      }
      if (self) self->sheetAnswer_ = got.isEmpty() ? QStringLiteral("none") : got.join(QLatin1Char('|'));
    };
    QCoro::connect(run(this, e, trigger), this, [] {});
  }
  Q_INVOKABLE QString sheetAnswer() const { return sheetAnswer_; }
  Q_INVOKABLE void reportEditorEvent(QObject* editor, const QString& kind) {
    auto* e = qobject_cast<circle::CirclePublishRichTextEditor*>(editor);
    if (!e) return;
    if (kind == "focus") e->onEvent(quill::FocusEvent());
    if (kind == "title_focus") e->onEvent(quill::TitleFocusEvent());
    if (kind == "focused") {
      quill::ProtocolEditorState state;
      state.focused = true;
      e->onEvent(quill::StateChangeEvent(state));
    }
  }
  // `uploaded`: a cover already at the service's https address, which the publisher sends as it is.
  Q_INVOKABLE void setRichTextCover(QObject* editor, bool uploaded = false) {
    auto* e = qobject_cast<circle::CirclePublishRichTextEditor*>(editor);
    if (!e) return;
    auto cover = attachment("image");
    if (uploaded) cover->uploadedFilename = "https://files.korvella.test/" + cover->filename;
    e->setCovers({cover}, false);
  }
  // The open-file dialog's next answers, by kind: "png", "jpeg", "text" or "video".
  Q_INVOKABLE void scriptPicks(const QStringList& kinds) {
    QStringList paths;
    for (const QString& k : kinds) paths << file(k);
    picks_ << paths;
  }
  Q_INVOKABLE int picksLeft() const { return int(picks_.size()); }
  // The kept draft of `key`, "" without one.
  Q_INVOKABLE QString draftOf(const QString& key) {
    const auto row = QCoro::waitFor(provider::futureOf(*circleContainer(), bl::draftProvider(key.toStdString())));
    return row ? QString::fromStdString(row->content) : QString();
  }
  Q_INVOKABLE void seedTopic(const QString& circle, const QString& id, const QString& name) {
    fx_->state.tables["circle_topics"][id.toStdString()] =
        Json{{"circle_id", circle.toStdString()}, {"name", name.toStdString()}, {"position", 1}};
  }
  Q_INVOKABLE void reloadTopics(const QString& circle) {
    circleContainer()->invalidate(bl::circleTopicListProvider(circle.toStdString()));
  }
  Q_INVOKABLE bool flagOn(const QString& key) const { return bl::publishProgressShow(key.toStdString()).value(); }

 private:
  static int64_t nowSeconds() { return QDateTime::currentSecsSinceEpoch(); }
  std::unique_ptr<api::testing::ApiFixture> fx_;
  provider::Subscription keep_, gallery_, publishing_, feed_;
  std::unique_ptr<router::Router> router_;
  GlobalEventSubscription focus_, jump_, video_;
  QStringList toasts_, events_, editors_;
  QList<QStringList> picks_;
  QTemporaryDir files_;
  QString file(const QString& kind) {
    const QString path = files_.path() + "/" + kind + QString::number(++fileSerial_) +
                         (kind == "png" ? ".png" : kind == "jpeg" ? ".jpg" : kind == "video" ? ".mp4" : ".txt");
    if (kind == "png" || kind == "jpeg") {
      QImage image(24, 16, QImage::Format_RGB32);
      image.fill(kind == "png" ? Qt::red : Qt::blue);
      image.save(path);
    } else {
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      // A video starts with its file-type box.
      f.write(kind == "video" ? QByteArray("\0\0\0\x18" "ftypmp42\0\0\0\0mp42isom", 24) : QByteArray("not a picture"));
    }
    return path;
  }
  static models::AttachmentPtr attachment(const QString& kind) {
    static int serial = 0;
    auto a = std::make_shared<models::AttachmentStruct>();
    a->id = "m" + std::to_string(++serial);
    a->filename = a->id + (kind == "video" ? ".mp4" : ".png");
    a->uploadedFilename = "a/" + a->filename;
    a->contentType = kind == "video" ? "video/mp4" : "image/png";
    a->width = 24;
    a->height = 16;
    return a;
  }
  QString sheetAnswer_;
  int fileSerial_ = 0;
  bool attachable_ = true;
  int seeded_ = 0;
};

models::CommunityStruct circleCommunity(const char* id) {
  models::CommunityStruct c;
  c.communityId = id;
  c.name = "Korvella Guild";
  c.ownerId = "1";
  return c;
}

void setUpCircleQml() {
  dal::setEnv(dal::Env::prod);
  auto user = std::make_shared<api::LoggedInUser>();
  user->userId = "42";
  bl::loggedInUser().setValue(bl::LoggedInUserValue{user});
  db::Preloader::communities = {circleCommunity("g1")};
  auto everyone = std::make_shared<models::RoleStruct>();
  everyone->communityId = "g1";
  everyone->roleId = "g1";
  everyone->name = "everyone";
  everyone->type = models::CommunityRoleType::everyone;
  everyone->permissions = bl::PermissionX::postComment;
  db::Preloader::roles = {everyone};
  auto circle = std::make_shared<models::ChannelStruct>();
  circle->communityId = "g1";
  circle->channelId = "c1";
  circle->type = models::ChannelType::circle;
  circle->name = "Circle";
  // A circle whose community the client does not know: its home is only the join prompt.
  auto stranger = std::make_shared<models::ChannelStruct>(*circle);
  stranger->communityId = "g9";
  stranger->channelId = "c9";
  db::Preloader::channels = {circle, stranger};
  static QTemporaryDir folder;
  db::databaseSettings().folder = folder.path();
  circleDatabase() = db::AppDatabase::defaults("42");
  // The user records the loads registered are written before the process ends.
  qAddPostRoutine([] { QCoro::waitFor(circleDatabase()->close()); });
  provider::Container::setRoot(circleContainer());
  static auto keep = circleContainer()->listen(bl::communitiesProvider, [](const auto*, const auto&) {});
  qmlRegisterSingletonType<CircleTest>("Korvella.CircleTest", 1, 0, "CircleTest",
                                       [](QQmlEngine*, QJSEngine*) -> QObject* { return new CircleTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpCircleQml)

#include "circle_qml_setup.moc"
