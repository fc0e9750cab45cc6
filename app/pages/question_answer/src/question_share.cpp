/*
 * Feeds the share cards, the mention texts and the answer's share menus with data from the root
 * provider container. The two watching classes follow one path: a setter that sees a new value
 * drops the old subscriptions, listens again under the new ids and emits changed(), and later
 * provider updates emit it again. The menu class holds only ids; it builds its entries anew for
 * each listing and each run, so nothing is cached between the two. Work that outlives a call runs
 * as a detached coroutine that owns what it reads.
 */
#include "app/pages/question_answer/src/question_share.h"

#include "app/pages/question_answer/src/question_rules.h"
#include "app/utils/opening/link_handler.h"
#include "app/utils/post/post_helpers.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/question_answer/question_detail.h"
#include "business_layer/src/utils/link_utils.h"
#include "extensions/src/detached_task.h"
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::qa {

namespace {
bl::CommunityKey communityKey(const QString& id) { return {id.toStdString(), true}; }
// Listening and reading both build their key here, so they address the same provider. An empty
// community leaves communityId unset rather than set to an empty string.
bl::UserDisplayNameKey nameKey(const QString& user, const QString& community) {
  bl::UserDisplayNameKey key;
  key.userId = user.toStdString();
  key.allowRequest = true;
  if (!community.isEmpty()) key.communityId = community.toStdString();
  return key;
}
}  // namespace

void ShareCardState::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  rewatch();
}

void ShareCardState::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  rewatch();
}

// The name key holds both ids, so a change of either one renews both subscriptions. The callbacks
// capture this, which is why the subscriptions are members and go when the object does. The
// closing read() fills the fields at once instead of waiting for a provider update, and it is also
// what emits changed() for the setters.
void ShareCardState::rewatch() {
  communitySub_ = {};
  nameSub_ = {};
  auto* root = provider::Container::root();
  if (root && !communityId_.isEmpty())
    communitySub_ = root->listen(bl::communityProvider(communityKey(communityId_)),
                                 [this](const auto*, const auto&) { read(); });
  if (root && !userId_.isEmpty())
    nameSub_ = root->listen(bl::userDisplayNameProvider(nameKey(userId_, communityId_)),
                            [this](const auto*, const auto&) { read(); });
  read();
}

void ShareCardState::read() {
  auto* root = provider::Container::root();
  // Everything is blanked first, so when the new id is empty or its community is not loaded, no
  // name or icon of the previous one stays on the card.
  known_ = false;
  name_.clear();
  icon_.clear();
  displayName_.clear();
  if (root && !communityId_.isEmpty())
    if (const auto& c = root->read(bl::communityProvider(communityKey(communityId_))); c) {
      known_ = true;
      name_ = QString::fromStdString(c->name);
      icon_ = QString::fromStdString(c->icon);
    }
  if (root && !userId_.isEmpty())
    displayName_ = root->read(bl::userDisplayNameProvider(nameKey(userId_, communityId_))).value_or(QString());
  emit changed();
}

// Script numbers arrive as doubles; the cast drops any fraction, so 12.9 is formatted as 12.
QString ShareCardState::formatNum(double n) const { return bl::formatNum(int64_t(n)); }

QString ShareCardState::answerLine(const QString& content) const { return shareAnswerLine(displayName_, content); }

namespace {
const QRegularExpression& userMention() {
  // Matches one to twenty digits: "@{!42}" captures "42", while "@{!abc}" or a longer number stays
  // in the text as typed.
  static const QRegularExpression re(QStringLiteral("@\\{!(\\d{1,20})\\}"));
  return re;
}
}  // namespace

void MentionedText::setSource(const QString& source) {
  if (source == source_) return;
  source_ = source;
  rewatch();
}

void MentionedText::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  rewatch();
}

// Takes one subscription for each distinct id: "@{!7} @{!8} @{!7}" makes two. No names are stored
// here; an update only emits changed(), and text() reads the names afresh when asked.
void MentionedText::rewatch() {
  subs_.clear();
  auto* root = provider::Container::root();
  if (root) {
    QStringList seen;
    for (auto it = userMention().globalMatch(source_); it.hasNext();) {
      const QString id = it.next().captured(1);
      if (seen.contains(id)) continue;
      seen << id;
      subs_.push_back(root->listen(bl::userDisplayNameProvider(nameKey(id, communityId_)),
                                   [this](const auto*, const auto&) { emit changed(); }));
    }
  }
  emit changed();
}

// Copies the stretch before each mention, then "@" and the name, and moves `from` past the match.
// For "Hi @{!42}, ok" the match spans 3 to 9: "Hi " is copied, the name follows, and the tail from
// 9 adds ", ok". A name not known yet leaves a bare "@".
QString MentionedText::text() const {
  auto* root = provider::Container::root();
  QString out;
  qsizetype from = 0;
  for (auto it = userMention().globalMatch(source_); it.hasNext();) {
    const auto m = it.next();
    out += source_.mid(from, m.capturedStart() - from);
    const QString name =
        root ? root->read(bl::userDisplayNameProvider(nameKey(m.captured(1), communityId_))).value_or(QString()) : QString();
    out += QLatin1Char('@') + name;
    from = m.capturedEnd();
  }
  return out + source_.mid(from);
}

QString MentionedText::markdown() const {
  // Markdown keeps its own formatting; a tag or entity a member typed shows as typed.
  QString out = text();
  // The ampersand must go first: replaced second, it would also hit the one in the "&lt;" just
  // written and show the escape itself. Member names are escaped too, since text() has already put
  // them in.
  out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  return out;
}

void MentionedText::openLink(const QString& link) {
  auto context = std::make_shared<bl::CommunityAndChannelContext>();
  context->communityId = communityId_;
  context->canOperate = bl::inCommunityList(communityId_);
  // The handler gets a raw pointer, so the coroutine holds the context as a parameter, which lives
  // in its frame until the work ends. The lambda captures nothing because the closure is a
  // temporary, gone after this statement while the coroutine may still be suspended.
  runDetached([](std::shared_ptr<bl::CommunityAndChannelContext> c, QString l) -> QCoro::Task<> {
    co_await opening::LinkHandler::inApp().handle(c.get(), std::move(l));
  }(std::move(context), link));
}

namespace {
// The question and answer records the share entries read: ids and the answer's author.
std::pair<models::PostModel, models::CommentModel> answerRecords(const QString& channel, const QString& community,
                                                                 const QString& question, const QString& answer,
                                                                 const QString& author) {
  models::PostModel q;
  q.channelId = channel.toStdString();
  q.communityId = community.toStdString();
  q.postId = question.toStdString();
  models::CommentModel a;
  a.commentId = answer.toStdString();
  a.postId = q.postId;
  a.channelId = q.channelId;
  a.author.userId = author.toStdString();
  return {std::move(q), std::move(a)};
}
// Listing the entries needs no callback, so `onDone` may stay empty; run() passes one.
std::vector<post::AnswerMenuItem> answerItems(const QString& channel, const QString& community, const QString& question,
                                              const QString& answer, const QString& author,
                                              std::function<void()> onDone = {}) {
  const auto [q, a] = answerRecords(channel, community, question, answer, author);
  return post::getAnswerShareItems(q, a, std::move(onDone));
}
// Runs entry `at`: its action is a coroutine reading what the entry captured, so the entries live until it ends.
template <class Entry>
void runKeeping(std::vector<Entry> entries, size_t at) {
  // `i` is not checked here: callers must pass an index inside `entries`.
  runDetached([](std::shared_ptr<std::vector<Entry>> keep, size_t i) -> QCoro::Task<> {
    co_await (*keep)[i].action();
  }(std::make_shared<std::vector<Entry>>(std::move(entries)), at));
}
// Any kind other than remove maps to "report". entries() hands these keys out and run() compares
// against them, so both sides must use this function.
QString itemKey(post::AnswerMenuItem::Kind kind) {
  return kind == post::AnswerMenuItem::Kind::remove ? QStringLiteral("delete") : QStringLiteral("report");
}
}  // namespace

QString AnswerShareMenu::link() const { return bl::LinkUtils::getAnswerPostLink(answerId_, channelId_, questionId_); }

int AnswerShareMenu::glyph() const {
  // The empty check keeps an unset author from counting as the viewer when the logged-in id is
  // empty as well.
  const bool mine = !authorId_.isEmpty() && authorId_.toStdString() == bl::loggedInUserId();
  const bool manage = bl::PermissionCalculator::hasChannelPermission(channelId_.toStdString(), bl::Permission::manageMessages);
  // The icon font has no plain share glyph: others get its "share to a friend", as on the question.
  return mine || manage ? 0xF182 : 0xF198;
}

QVariantList AnswerShareMenu::entries() const {
  QVariantList out;
  if (questionId_.isEmpty() || answerId_.isEmpty()) return out;
  for (const auto& item : answerItems(channelId_, communityId_, questionId_, answerId_, authorId_))
    out.append(QVariantMap{{"key", itemKey(item.kind)}, {"label", item.label}, {"icon", int(item.icon)},
                           {"dangerous", item.dangerous}});
  return out;
}

// The menu may be destroyed before the work ends, hence the QPointer, while the question key is
// copied so that the refresh does not depend on the menu. The exists() check limits the refresh to
// a detail the container already holds.
std::function<void()> AnswerShareMenu::onDone(bool removing) {
  QPointer<AnswerShareMenu> self(this);
  const bl::question_answer::QuestionDetailKey question{channelId_.toStdString(), questionId_.toStdString()};
  return [self, question, removing] {
    // The question's answer list drops a deleted answer: it reads the list again.
    auto& root = provider::globalRef();
    if (removing && root.exists(bl::question_answer::questionDetailProvider(question)))
      runDetached(root.notifier(bl::question_answer::questionDetailProvider(question)).refreshAllData());
    if (self) emit self->done();
  };
}

void AnswerShareMenu::run(const QString& key) {
  if (questionId_.isEmpty() || answerId_.isEmpty()) return;
  auto items = answerItems(channelId_, communityId_, questionId_, answerId_, authorId_,
                           onDone(key == QLatin1String("delete")));
  for (size_t i = 0; i < items.size(); ++i)
    if (itemKey(items[i].kind) == key) {
      // The list is moved away here, so the loop must not go on; a key that matches no entry does
      // nothing.
      runKeeping(std::move(items), i);
      return;
    }
}

namespace {
std::vector<post::AnswerWebEntry> webItems(const QString& link, const std::pair<models::PostModel, models::CommentModel>& r,
                                           std::function<void()> onDone = {}) {
  return post::getWebAnswerSharedItem(provider::globalRef(), link, r.first, r.second, std::move(onDone));
}
}  // namespace

QVariantList AnswerShareMenu::webEntries() const {
  QVariantList out;
  if (questionId_.isEmpty() || answerId_.isEmpty()) return out;
  for (const auto& e : webItems(link(), answerRecords(channelId_, communityId_, questionId_, answerId_, authorId_))) {
    // Dividers take a place in the list, because runWeb() counts them in its index.
    if (e.kind == post::AnswerWebEntry::Kind::divider) out.append(QVariantMap{{"isDivider", true}});
    else out.append(QVariantMap{{"label", e.label}, {"icon", int(e.icon)}, {"dangerous", e.dangerous}});
  }
  return out;
}

// Builds the entries twice. Whether the chosen one deletes is known only from a built list, yet
// the callback must be given while building, so a probe without a callback is asked first. This
// relies on both builds giving the same order.
void AnswerShareMenu::runWeb(int index) {
  if (questionId_.isEmpty() || answerId_.isEmpty()) return;
  const auto records = answerRecords(channelId_, communityId_, questionId_, answerId_, authorId_);
  const auto probe = webItems(link(), records);
  // The range checks must precede the lookup; an entry with no action to run also ends here.
  if (index < 0 || index >= int(probe.size()) || !probe[size_t(index)].action) return;
  // Only the last entries (the sheet's) can delete; the onDone reads the list again after one.
  const bool removing = probe[size_t(index)].dangerous;
  runKeeping(webItems(link(), records, onDone(removing)), size_t(index));
}

}  // namespace korvella::qa
