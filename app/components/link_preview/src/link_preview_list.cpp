/*
 * Turns a message's links into a list model of preview cards that grows and shrinks as previews
 * arrive. Each link owns one slot, in link order, and a row is a slot that is shown, so link
 * indexes and row numbers differ and `rowOf` converts between them. `rewatch` makes the slots and
 * listens to one provider per link; results come in through `place`, which inserts, removes or
 * refreshes the row. `data` builds a card's fields with `cardFields` on first read and keeps them
 * in the slot until the preview, the user id or the message's ownership changes.
 */
#include "app/components/link_preview/src/link_preview_list.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include "app/components/link_preview/src/link_card_rules.h"
#include "app/pages/activity/src/activity_rules.h"
#include "app/hooks/hooks.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/link_preview/link_preview_notifier.h"
#include "provider/src/provider.h"

namespace korvella::components::link_preview {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
// An absent value becomes an empty string, so the card fields below need no separate case for it.
QString q(const std::optional<std::string>& s) { return QString::fromStdString(s.value_or("")); }

// A rich text's words for a card's one line: its operations' text, lines joined by spaces; other text as it is.
QString plainText(const QString& content) {
  // Only text starting with "[" is tried as JSON; text such as "[hello" fails to parse and is
  // returned unchanged below.
  if (!content.startsWith(QLatin1Char('['))) return content;
  const QJsonDocument doc = QJsonDocument::fromJson(content.toUtf8());
  if (!doc.isArray()) return content;
  QString out;
  // Operations whose `insert` is not a string, such as embedded objects, add nothing.
  // `[{"insert":"Hi\n"},{"insert":"there"}]` gives "Hi there".
  for (const QJsonValue& op : doc.array())
    if (const QJsonValue insert = op.toObject().value(QStringLiteral("insert")); insert.isString())
      out += insert.toString();
  return out.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// Whether an invitation's channel row shows: a member sees it when the channel is public; anyone else unless the
// everyone role's overwrite (keyed by the community id) takes viewing away.
bool channelVisible(const models::ChannelStruct& channel, const std::string& communityId, bool member) {
  if (member) {
    auto* root = provider::Container::root();
    // Without a container the channel counts as not visible.
    return root && root->read(bl::channelPublicProvider(channel.channelId));
  }
  const models::ChannelOverwrite* everyone = channel.overwrites.find(communityId);
  if (!everyone) return true;
  // Allow wins over deny. With the view bit only in `deny` the result is 0 and the row hides; with
  // it in both, or in neither, the bit survives and the row shows.
  return ((everyone->allow | ~everyone->deny) & bl::PermissionX::viewChannel) != 0;
}

}  // namespace

// Flattens a preview into the map a card reads. `match` runs the handler for the preview's kind,
// and each handler writes into the same `m` through `set`, then adds the keys only its kind has. A
// reader must therefore expect keys such as "deleted" or "button" to be missing on other kinds.
QVariantMap cardFields(const bl::LinkPreviewData& preview, const QString& ownUserId, bool ownMessage) {
  const auto& tr = l10n::tr();
  QVariantMap m;
  m[QStringLiteral("url")] = q(preview.url());
  const auto set = [&](const char* kind, const QString& title, const QString& description, const QString& image) {
    m[QStringLiteral("kind")] = QString::fromLatin1(kind);
    m[QStringLiteral("title")] = title;
    m[QStringLiteral("description")] = description;
    m[QStringLiteral("image")] = image;
  };
  // `deletedText` exists only when the content is gone; `deleted` is written either way for the
  // kinds that call this.
  const auto deleted = [&](bool gone, const QString& text) {
    m[QStringLiteral("deleted")] = gone;
    if (gone) m[QStringLiteral("deletedText")] = text;
  };
  preview.match(
      [&](const bl::GenericWebPreviewData& p) { set("web", q(p.title), q(p.description), q(p.image)); },
      [&](const bl::WebFallbackPreviewData& p) { set("web", q(p.host), {}, {}); },
      [&](const bl::InvitePreviewData& p) {
        InviteInput in;
        // An invitation marked invalid is treated as having no data even if some came with it: the
        // block below is skipped, the title stays empty and `inviteCardShape` returns its invalid
        // variant.
        in.hasData = p.data.has_value() && !p.isInvalid;
        in.ownMessage = ownMessage;
        QString title, description, image;
        if (in.hasData) {
          const auto& d = *p.data;
          // The group test comes first, so an invitation carrying both a group and a community
          // gets the group card.
          in.kind = d.groupChannel || d.group ? InviteInput::group
                    : d.community            ? InviteInput::community
                                             : InviteInput::friendship;
          // The emptiness check keeps an unset user id from matching an inviter whose id is empty
          // too.
          in.inviterIsMe = !ownUserId.isEmpty() && q(d.inviter.userId) == ownUserId;
          in.relation = d.inviter.relation;
          if (d.group) {
            in.groupJoined = d.group->groupJoined.value_or(false);
            in.groupApplied = d.group->groupApplied.value_or(false);
          }
          if (d.community) {
            const QString communityId = q(d.community->communityId);
            in.member = bl::inCommunityList(communityId);
            in.hasChannel = d.channel != nullptr;
            in.voiceChannel = d.channel && d.channel->type == models::ChannelType::voice;
            // Needs `in.member` from above, since members and others are judged by different
            // rules. Without a channel the default stays true, and `channelRow` is still false
            // because it also asks for `hasChannel`.
            if (d.channel) in.channelVisible = channelVisible(*d.channel, d.community->communityId, in.member);
            title = q(d.community->name);
            image = q(d.community->icon);
            m[QStringLiteral("official")] = bl::community_ext::officialVerified(*d.community);
          } else if (d.groupChannel) {
            title = q(d.groupChannel->name);
            m[QStringLiteral("groupId")] = q(d.groupChannel->channelId);
          } else {
            title = q(d.inviter.nickname);
            image = q(d.inviter.avatar);
            m[QStringLiteral("username")] = q(d.inviter.username);
          }
          if (d.channel) {
            description = tr.linkPreviewFromChannel(q(d.channel->name));
            m[QStringLiteral("channelId")] = q(d.channel->channelId);
            m[QStringLiteral("channelType")] = int(d.channel->type);
          }
          m[QStringLiteral("inviterId")] = q(d.inviter.userId);
          m[QStringLiteral("inviter")] = q(d.inviter.nickname);
          m[QStringLiteral("inviterAvatar")] = q(d.inviter.avatar);
        }
        const InviteCardShape shape = inviteCardShape(in);
        set("invite", title, description, image);
        // Indexed by the enum value, so the order must follow `InviteCardShape::Variant`: 0 is
        // "invalid" and 3, `friendship`, is "friend". A new variant needs its entry here at the
        // same position.
        static const char* const variants[] = {"invalid", "community", "group", "friend"};
        m[QStringLiteral("variant")] = QString::fromLatin1(variants[shape.variant]);
        m[QStringLiteral("invalid")] = shape.variant == InviteCardShape::invalid;
        m[QStringLiteral("heading")] = shape.heading;
        m[QStringLiteral("error")] = shape.error;
        m[QStringLiteral("button")] = shape.button;
        m[QStringLiteral("buttonEnabled")] = shape.buttonEnabled;
        m[QStringLiteral("channelRow")] = shape.channelRow;
      },
      [&](const bl::CirclePostPreviewData& p) {
        const auto& post = p.post;
        set("post", post ? q(post->title) : QString(), post ? plainText(q(post->content)) : QString(),
            post && post->cover ? q(post->cover->uploadedFilename) : QString());
        // Gone when the preview says so, when no post came, or when the post itself is marked
        // deleted. Only a missing post ends the handler below; one that is present but deleted
        // still fills in its author and counts.
        deleted(p.isDeleted || !post || post->isDeleted.value_or(false), tr.linkPreviewPostDeleted());
        if (!post) return;
        m[QStringLiteral("author")] = q(post->author.nickname);
        m[QStringLiteral("avatar")] = q(post->author.avatar);
        m[QStringLiteral("topic")] = post->topic ? q(post->topic->name) : QString();
        m[QStringLiteral("likes")] = QString::number(post->likeNumber);
        m[QStringLiteral("video")] = post->hasVideo != models::HasVideoType::notVideo;
      },
      [&](const bl::QuestionPreviewData& p) {
        const auto& question = p.question;
        set("question", question ? q(question->title) : QString(), question ? plainText(q(question->content)) : QString(),
            question && question->cover ? q(question->cover->uploadedFilename) : QString());
        deleted(p.isDeleted || !question || question->isDeleted.value_or(false), tr.qaQuestionDeleted());
        // The fields below read through `question`, so a missing one must stop here, after the
        // deleted text has been set.
        if (!question) return;
        m[QStringLiteral("postId")] = q(question->postId);
        m[QStringLiteral("authorId")] = q(question->author.userId);
        m[QStringLiteral("communityId")] = q(question->communityId);
        m[QStringLiteral("viewNumber")] = qint64(question->viewNumber);
        m[QStringLiteral("commentNumber")] = qint64(question->commentNumber);
        m[QStringLiteral("video")] = question->hasVideo != models::HasVideoType::notVideo;
      },
      [&](const bl::AnswerPreviewData& p) {
        // An answer card takes its title from the question and its description from the answer.
        // Either may be absent on its own: without the question the title and community id are
        // empty, without the answer the card reads as deleted.
        const auto& answer = p.answer;
        set("answer", p.question ? q(p.question->title) : QString(), answer ? plainText(q(answer->content)) : QString(),
            {});
        deleted(p.isDeleted || !answer || answer->isDeleted.value_or(false), tr.linkPreviewAnswerDeleted());
        if (!answer) return;
        m[QStringLiteral("authorId")] = q(answer->author.userId);
        m[QStringLiteral("author")] = q(answer->author.nickname);
        m[QStringLiteral("communityId")] = p.question ? q(p.question->communityId) : QString();
        m[QStringLiteral("likeNumber")] = qint64(answer->likeNumber);
        m[QStringLiteral("commentNumber")] = qint64(answer->commentNumber);
      },
      [&](const bl::BotPreviewData& p) { set("bot", q(p.bot.name), {}, q(p.bot.icon)); },
      [&](const bl::CircleHomePreviewData& p) {
        set("circleHome", q(p.community.name), {}, q(p.community.icon));
      },
      [&](const bl::ActivityPreviewData& p) {
        const auto& a = p.activity;
        set("activity", q(a.title), q(a.description), q(a.cover));
        // The activity is held by value and cannot be null, so an empty id stands for a missing
        // one.
        const bool gone = p.isDeleted || a.activityId.empty();
        deleted(gone, tr.linkPreviewActivityDeleted());
        const bool ended = a.status == models::ActivityStatus::ended;
        // Set before the early return, so a deleted activity's card has this key as well, unlike
        // the status, target and button below.
        m[QStringLiteral("ended")] = ended;
        if (gone) return;
        // The status is worked out against the server's clock rather than the device's.
        const auto status = activity::buildActivityStatusPresentation(a, hooks::HookClock::serverNow());
        m[QStringLiteral("statusText")] = status.text;
        m[QStringLiteral("statusColor")] = status.color;
        m[QStringLiteral("target")] = activity::activityTargetName(a, activity::knownChannelName);
        m[QStringLiteral("targetGlyph")] = a.type == models::ActivityType::channel ? 0xF1CA
                                           : a.type == models::ActivityType::link  ? 0xF21F
                                                                                   : 0xF164;
        // The activity list's own button rule, as a card in its recent tab seen by a plain member.
        m[QStringLiteral("button")] = activity::activityCardButtonText(activity::activityCardButton(
            a, {ownUserId.toStdString(), false}, models::ActivityTabType::recent, false));
      });
  return m;
}

// What the list keeps for one link. `sub` belongs to the slot, so destroying the slot also lets go
// of its subscription. A shown slot has a preview, because `place` sets `displayable` only when
// there is one; `data` relies on this when it dereferences `preview`.
struct LinkPreviewList::Slot {
  std::optional<provider::Subscription> sub;
  std::optional<bl::LinkPreviewData> preview;
  // The card's fields, made once per preview (a view reads several roles of a row).
  mutable std::optional<QVariantMap> fields;
  // Whether the preview has anything to show, judged once when it comes: every row lookup asks it of each link.
  bool displayable = false;
  // Set by `drop` and not cleared in this slot: a later preview is stored but brings no row back.
  // Only the new slots of `rewatch` start undropped.
  bool dropped = false;
  bool shown() const { return !dropped && displayable; }
};

LinkPreviewList::LinkPreviewList(QObject* parent) : QAbstractListModel(parent) {
  // The count is the number of shown slots, so it can change by insertion, removal or reset; all
  // three are passed on as `countChanged`.
  connect(this, &QAbstractItemModel::rowsInserted, this, &LinkPreviewList::countChanged);
  connect(this, &QAbstractItemModel::rowsRemoved, this, &LinkPreviewList::countChanged);
  connect(this, &QAbstractItemModel::modelReset, this, &LinkPreviewList::countChanged);
}
// Defined here because destroying the slots needs the full `Slot` type, which only this source
// file has.
LinkPreviewList::~LinkPreviewList() = default;

void LinkPreviewList::setLinks(const QStringList& v) {
  if (v == links_) return;
  links_ = v;
  rewatch();
  emit linksChanged();
}

void LinkPreviewList::setMessageFlags(qint64 v) {
  if (v == flags_) return;
  flags_ = v;
  // A change in any flag bit starts the watches over, which also forgets which cards were dropped.
  rewatch();
  emit messageFlagsChanged();
}

void LinkPreviewList::setOwnUserId(const QString& v) {
  if (v == ownUserId_) return;
  ownUserId_ = v;
  // The user id changes what a card says, not whether it shows, so no rows move. The stored fields
  // must go before `dataChanged`, or a view reading in answer to the signal would get the old
  // ones.
  for (auto& slot : slots_) slot->fields.reset();
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
  emit ownUserIdChanged();
}

void LinkPreviewList::setOwnMessage(bool v) {
  if (v == ownMessage_) return;
  ownMessage_ = v;
  // Headings of invitations depend on this flag, so the fields are rebuilt on the next read, as
  // for the user id.
  for (auto& slot : slots_) slot->fields.reset();
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
  emit ownMessageChanged();
}

// Starts over for the current links and flags. Clearing the slots ends the old subscriptions, and
// the reset leaves an empty list, since a new slot has no preview. Rows then come back one at a
// time through `place`.
void LinkPreviewList::rewatch() {
  beginResetModel();
  slots_.clear();
  // Every slot must exist before the first `listen`: a result is placed by its link index, and
  // `rowOf` reads all slots in front of it.
  for (int i = 0; i < links_.size(); ++i) slots_.push_back(std::make_unique<Slot>());
  endResetModel();
  // With the no-preview flag set the slots stay without subscriptions, so the list remains empty.
  if (flags_ & kNoPreviewFlag) return;
  auto* c = provider::Container::root();
  if (!c) return;
  for (int i = 0; i < links_.size(); ++i) {
    Slot* slot = slots_[size_t(i)].get();
    slot->sub = c->listen(
        bl::linkPreviewProvider(QUrl(links_[i])),
        [this, i](const auto*, const provider::AsyncValue<std::optional<bl::LinkPreviewData>>& v) {
          // The value is looked at first, so an error counts only when there is no value. A state
          // with neither, such as loading, leaves the slot as it is.
          if (v.hasValue()) place(i, v.value());
          else if (v.hasError()) place(i, std::nullopt);
        },
        true);
  }
}

// Counts the shown slots before `linkIndex`, which is the row that link has or would get. With
// links 0 and 2 shown, link 1 would go in at row 1, and link 2 is at row 1 now. Passing the number
// of slots gives the total row count.
int LinkPreviewList::rowOf(int linkIndex) const {
  int row = 0;
  for (int i = 0; i < linkIndex; ++i)
    if (slots_[size_t(i)]->shown()) ++row;
  return row;
}

// Takes one link's result, in whatever order results arrive, and compares shown before with shown
// after to choose the model signal. Nothing is emitted when the slot was hidden and stays hidden.
// An index outside the slots is ignored.
void LinkPreviewList::place(int linkIndex, std::optional<bl::LinkPreviewData> preview) {
  if (linkIndex < 0 || size_t(linkIndex) >= slots_.size()) return;
  Slot& slot = *slots_[size_t(linkIndex)];
  const bool was = slot.shown();
  const int row = rowOf(linkIndex);
  if (!preview && was) return;  // a failed refresh keeps the card it had
  slot.preview = std::move(preview);
  // An empty result on a hidden slot ends up here as not displayable. A shown card, in contrast,
  // is removed when a real preview arrives that has nothing to show.
  slot.displayable = slot.preview && slot.preview->isDisplayable();
  slot.fields.reset();
  const bool now = slot.shown();
  if (!was && now) {
    beginInsertRows({}, row, row);
    endInsertRows();
  } else if (was && !now) {
    beginRemoveRows({}, row, row);
    endRemoveRows();
  } else if (now) {
    emit dataChanged(index(row), index(row));
  }
}

void LinkPreviewList::drop(const QString& url) {
  // Goes on after a match because a message may repeat a link. For A, B, A, all shown, dropping A
  // removes row 0, then the last A at row 1: the row is counted afresh each time, with the first A
  // already hidden.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (links_[qsizetype(i)] != url || !slots_[i]->shown()) continue;
    const int row = rowOf(int(i));
    beginRemoveRows({}, row, row);
    slots_[i]->dropped = true;
    endRemoveRows();
  }
}

bool LinkPreviewList::mayOpen(const QString& uri) { return linkAction(uri) == LinkAction::open; }

bool LinkPreviewList::visiting(const QString& communityId) {
  // An empty id answers false without asking for the visitor mode.
  return !communityId.isEmpty() && bl::isVisitorMode(std::optional<QString>(communityId));
}

int LinkPreviewList::rowCount(const QModelIndex& parent) const {
  // The list is flat: rows have no children.
  if (parent.isValid()) return 0;
  return rowOf(int(slots_.size()));
}

QVariant LinkPreviewList::data(const QModelIndex& index, int role) const {
  int row = index.row();
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]->shown()) continue;
    // Counts `row` down over the shown slots. With slots 0 and 2 shown, row 1 passes slot 0, skips
    // the hidden slot 1 and stops at slot 2.
    if (row-- > 0) continue;
    const Slot& slot = *slots_[i];
    if (role == UrlRole) return links_[qsizetype(i)];
    if (role != KindRole && role != CardRole) return {};
    if (!slot.fields) {
      // Built on the first read of kind or card, then shared by both roles. The preview's own
      // address is replaced below because `drop` compares with the text in `links_`, and a
      // differently written address would match nothing.
      slot.fields = cardFields(*slot.preview, ownUserId_, ownMessage_);
      // The card opens and drops the link as the message wrote it.
      (*slot.fields)[QStringLiteral("url")] = links_[qsizetype(i)];
    }
    return role == KindRole ? slot.fields->value(QStringLiteral("kind")) : QVariant(*slot.fields);
  }
  return {};
}

QVariantMap LinkCardRules::webCardShape(const QString& title, const QString& description, const QString& image,
                                        bool imageFailed) {
  // The namespace is spelled out because inside this method the plain name would find the method
  // itself, not the free function.
  const WebCardShape s = link_preview::webCardShape(title, description, image, imageFailed);
  return {{QStringLiteral("title"), s.title}, {QStringLiteral("description"), s.description},
          {QStringLiteral("image"), s.image}, {QStringLiteral("gone"), s.gone}};
}

QHash<int, QByteArray> LinkPreviewList::roleNames() const {
  return {{UrlRole, "url"}, {KindRole, "kind"}, {CardRole, "card"}};
}

}  // namespace korvella::components::link_preview
