/*
 * Lists invite codes page by page and acts on them, with the pause of invitations kept in a
 * separate object. Nothing is fetched until start has an id to work with, from the page's route or
 * from the properties; it then fixes the ids, creates the pause and asks for page 1. load is the
 * one place that fetches and changes the rows, and each answer also updates the pause. That pause
 * in turn decides whether sharing, copying and revoking do anything. Coroutines and callbacks that
 * can outlive the model watch alive_ through a weak pointer.
 */
#include "app/pages/invitation_page/src/invitation_management_model.h"

#include "app/pages/invitation_page/src/route_of_page.h"

#include <any>

#include "app/components/format/src/format_widgets.h"
#include "app/mixins/community_mixins.h"
#include "app/mixins/invitation_mixin.h"
#include "app/mixins/invitation_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/utils/link_utils.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::pages {

namespace {
// Also the measure for the end of the list: a page with fewer codes is the last.
constexpr int64_t kCodesPageSize = 50;
}  // namespace

InvitationManagementModel::Clock& InvitationManagementModel::clock() {
  static Clock c;
  return c;
}

InvitationManagementModel::InvitationManagementModel(QObject* parent) : QAbstractListModel(parent) {}

InvitationManagementModel::~InvitationManagementModel() { *alive_ = false; }

// QML sets the properties one after another, so starting waits until all the initial ones are in.
void InvitationManagementModel::componentComplete() {
  complete_ = true;
  start();
}

void InvitationManagementModel::setPageKey(const QString& key) {
  // Once started the ids are fixed, since rows and pause belong to them; later values are ignored.
  if (key == pageKey_ || started_) return;
  pageKey_ = key;
  if (complete_) start();
}

void InvitationManagementModel::setCommunityId(const QString& id) {
  if (id == communityId_ || started_) return;
  communityId_ = id;
  if (complete_) start();
}

void InvitationManagementModel::setChannelId(const QString& id) {
  if (id == channelId_ || started_) return;
  channelId_ = id;
  if (complete_) start();
}

void InvitationManagementModel::start() {
  if (started_) return;
  // A route found for the page key overrides both properties, and an id it lacks becomes empty.
  if (const auto* r = routeOfPage<routes::InvitationManagementPageRoute>(pageKey_)) {
    communityId_ = r->communityId.value_or(QString());
    channelId_ = r->channelId.value_or(QString());
  }
  // Leaves started_ false, so a setter called later can still start the model.
  if (communityId_.isEmpty() && channelId_.isEmpty()) return;
  started_ = true;
  // Has to exist before the first refresh, because load passes it the pause time of each answer.
  pause_ = std::make_unique<mixins::InvitationPause>(communityId_.toStdString(), clock());
  connect(pause_.get(), &mixins::InvitationPause::changed, this, &InvitationManagementModel::pauseChanged);
  // A link made from the empty view's invite sheet shows up.
  GlobalEvents::instance().subscribe<GlobalEventInviteGenerated>(this, [this](const GlobalEventInviteGenerated& e) {
    // Only an empty list reloads. One with rows is left alone, so the reader's place in it is not
    // lost.
    if (codes_.empty() && e.communityId && QString::fromStdString(*e.communityId) == communityId_) refresh();
  });
  emit changed();
  refresh();
}

int InvitationManagementModel::rowCount(const QModelIndex& parent) const {
  // A flat list: rows have no children.
  return parent.isValid() ? 0 : int(codes_.size());
}

QHash<int, QByteArray> InvitationManagementModel::roleNames() const {
  return {{CodeRole, "code"},
          {ChannelNameRole, "channelName"},
          {ChannelIconRole, "channelType"},
          {DeadlineRole, "deadline"},
          {DeadlineValueRole, "deadlineValue"},
          {RemainingRole, "remaining"},
          {InviterIdRole, "inviterId"},
          {UsedRole, "used"}};
}

QVariant InvitationManagementModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(codes_.size())) return {};
  const api::ManagerInviteCodeListElement& c = codes_[size_t(index.row())];
  switch (role) {
    case CodeRole:
      return QString::fromStdString(c.code);
    case ChannelNameRole:
      return QString::fromStdString(c.channelName);
    case ChannelIconRole:
      return int(c.channelType);
    case DeadlineRole:
      return mixins::inviteDeadlineText(c, QLocale());
    case DeadlineValueRole: {
      const QString line = mixins::inviteDeadlineText(c, QLocale());
      // Keeps what follows the separator: in "Expires : 3 days" it is found at 7, and the value
      // starts at 10.
      return line.mid(line.indexOf(QLatin1String(" : ")) + 3);
    }
    case RemainingRole:
      return mixins::remainingInvite(c);
    case InviterIdRole:
      return QString::fromStdString(c.inviter.userId.empty() ? c.userId : c.inviter.userId);
    case UsedRole:
      return QString::number(c.usedCount);
    default:
      return {};
  }
}

// Counts as enabled until start has created the pause.
bool InvitationManagementModel::enabled() const { return !pause_ || pause_->state().enabled; }

QString InvitationManagementModel::pauseSubtitle() const { return pause_ ? pause_->subtitle() : QString(); }

QVariantList InvitationManagementModel::pauseOptions() const {
  QVariantList out;
  for (const auto& o : mixins::pauseOptions(!enabled())) out << QVariantMap{{"title", o.title}, {"value", o.hours}};
  return out;
}

// Takes the first that is known: the page's own channel, the channel selected in the app, the
// community's welcome channel. The result is empty when there is none.
std::string InvitationManagementModel::inviteChannelId() const {
  if (!channelId_.isEmpty()) return channelId_.toStdString();
  if (const auto selected = bl::selectedCommunityAndChannel().value().channelId; selected && !selected->isEmpty())
    return selected->toStdString();
  if (provider::Container* root = provider::Container::root(); root && !communityId_.isEmpty()) {
    const auto community =
        root->read(bl::communityProvider(bl::CommunityKey{.communityId = communityId_.toStdString()}));
    if (community && community->welcomeChannel) return *community->welcomeChannel;
  }
  return {};
}

void InvitationManagementModel::refresh() { load(1); }

void InvitationManagementModel::loadMore() {
  // page_ moves only when a page arrives, so a failed page 3 is asked for again as page 3. After a
  // failed first page this asks for page 1.
  if (!ended_ && !loading_) load(page_ + 1);
}

void InvitationManagementModel::load(int64_t page) {
  provider::Container* root = provider::Container::root();
  // One request at a time; a call made while another runs is dropped, not queued.
  if (!root || fetching_) return;
  fetching_ = true;
  // The lambda captures nothing and takes all it needs as parameters. Those are copied into the
  // coroutine's frame, while captures would be gone with the temporary lambda after the first
  // suspension.
  [](InvitationManagementModel* self, std::weak_ptr<bool> alive, provider::Container* root,
     int64_t page) -> QCoro::Task<> {
    std::optional<api::ManagerInviteCodeResult> result;
    try {
      std::optional<std::string> channel;
      // Without a channel id the argument stays unset, which differs from passing an empty one.
      if (!self->channelId_.isEmpty()) channel = self->channelId_.toStdString();
      result = co_await mixins::InvitationMixin::invitesLists(*root, channel, self->communityId_.toStdString(), page,
                                                              kCodesPageSize);
    } catch (const std::exception& e) {
      log::error(std::string("invitesLists error: ") + e.what());
    }
    // The model may have been destroyed during the wait, and alive_ with it, so this comes before
    // any use of `self`.
    if (alive.expired()) co_return;
    self->fetching_ = false;
    if (!result) {
      // The list stays as it was; a first page that failed says so instead of loading for ever.
      if (self->loading_) {
        self->loading_ = false;
        self->failed_ = true;
        emit self->changed();
      }
      co_return;
    }
    self->pause_->setPausedAt(result->pausedAt);
    self->beginResetModel();
    // Old rows go only now that their replacement is here, so a refresh never shows an empty list
    // while it waits.
    if (page == 1) self->codes_.clear();
    self->codes_.insert(self->codes_.end(), result->list.begin(), result->list.end());
    self->endResetModel();
    self->page_ = page;
    // 49 codes end the list, 50 do not. A list of exactly 50 costs one more request, whose empty
    // page ends it.
    self->ended_ = int64_t(result->list.size()) < kCodesPageSize;
    self->loading_ = false;
    self->failed_ = false;
    emit self->changed();
  }(this, alive_, root, page);
}

void InvitationManagementModel::choosePause(int hours) {
  // Ignored for a single channel or a group chat, where the pause is not offered.
  if (!pause_ || !showPause()) return;
  [](mixins::InvitationPause* pause, int hours) -> QCoro::Task<> { co_await pause->choose(hours); }(pause_.get(),
                                                                                                    hours);
}

void InvitationManagementModel::shareLink(const QString& code) {
  if (enabled()) components::ShareUtils::share(bl::LinkUtils::getInvitationLink(code));
}

void InvitationManagementModel::copyLink(const QString& code) {
  if (enabled()) components::CopyText::copy(bl::LinkUtils::getInvitationLink(code));
}

void InvitationManagementModel::revoke(const QString& code) {
  provider::Container* root = provider::Container::root();
  if (!root || !enabled()) return;
  std::weak_ptr<bool> alive = alive_;
  [](provider::Container* root, std::function<void()> onRevoked, std::string channel,
     std::string code) -> QCoro::Task<> {
    try {
      co_await mixins::deleteInviteCode(*root, std::move(onRevoked), std::move(channel), std::move(code));
    } catch (const std::exception& e) {
      // Toasted by the request; the row stays.
      log::error(std::string("deleteInviteCode error: ") + e.what());
    }
  }(
                           root,
                           [this, alive] {
                             // The request can finish after the page has closed, so the model is
                             // checked before page 1 is read again.
                             if (!alive.expired()) refresh();
                           },
                           inviteChannelId(), code.toStdString());
}

void InvitationManagementModel::invite() {
  router::Router* router = utils::rootRouter();
  // The invite sheet belongs to a community, so a group chat without one gets none.
  if (!router || communityId_.isEmpty()) return;
  routes::CommunityInvitePageRoute route;
  route.communityId = communityId_;
  if (!channelId_.isEmpty()) route.channelId = channelId_;
  router->pushLocation(route.location(), route.extraValue());
}

}  // namespace korvella::pages
