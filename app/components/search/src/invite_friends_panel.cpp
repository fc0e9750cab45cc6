/*
 * Runs the invite panel from its ids to the sent link. Once the component is complete and a
 * community id is known, start reads the community, picks the channel, builds the conversation
 * rows and subscribes to the invite link. Typing a keyword filters those rows again without
 * rereading them, and a press on a row sends the current code's link as a message. The list model
 * only borrows its rows and asks the panel for each button's state, so states outlive filtering.
 */
#include "app/components/search/src/invite_friends_panel.h"

#include <algorithm>
#include <any>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/link_utils.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/router.h"

namespace korvella::components {

// One shared, changeable set of handlers; a toast or settings handler put here is used by the code
// below from then on.
InvitePanelPorts& invitePanelPorts() {
  static InvitePanelPorts ports;
  return ports;
}

namespace {

void toastInvite(bool sent) {
  const auto& tr = l10n::tr();
  const QString text = sent ? tr.sendSuccessfully() : tr.groupInviteSendFailed();
  // A handler set in the ports replaces the design toast altogether.
  if (const auto& f = invitePanelPorts().toast) return f(sent, text);
  if (sent)
    design::Toast::instance()->success(text);
  else
    design::Toast::instance()->error(text);
}

}  // namespace

QVariant InviteeList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(shown_.size())) return {};
  const Invitee& row = *shown_[size_t(index.row())];
  switch (role) {
    case ChannelIdRole:
      return QString::fromStdString(row.dm.channelId);
    case TitleRole:
      return row.title;
    case UserIdRole:
      return QString::fromStdString(row.dm.recipient);
    case GroupRole:
      return row.dm.type == models::ChannelType::groupChat;
    case CryptoRole:
      return row.dm.type == models::ChannelType::crypto;
    case StateRole:
      // The state is asked for at read time and not stored in the row, so a change needs only a
      // dataChanged signal.
      return int(state_ ? state_(row.dm.channelId) : InviteRowState::invite);
    default:
      return {};
  }
}

QHash<int, QByteArray> InviteeList::roleNames() const {
  return {{ChannelIdRole, "channelId"}, {TitleRole, "title"},   {UserIdRole, "userId"},
          {GroupRole, "isGroup"},       {CryptoRole, "isCrypto"}, {StateRole, "inviteState"}};
}

// The pointers are borrowed: the vector they point into must stay alive and must not reallocate
// while the rows are shown.
void InviteeList::setRows(std::vector<const Invitee*> rows, std::function<InviteRowState(const std::string&)> state) {
  beginResetModel();
  shown_ = std::move(rows);
  state_ = std::move(state);
  endResetModel();
}

// A conversation that the keyword hides matches no row and emits nothing; its state is read again
// when it comes back.
void InviteeList::refresh(const std::string& channelId) {
  for (size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i]->dm.channelId == channelId) emit dataChanged(index(int(i)), index(int(i)), {StateRole});
}

// Prepares what the filter compares, so a keystroke lower-cases only the keyword. A direct
// conversation without names keeps an empty title and no lowered names, and so is kept only by an
// empty keyword.
Invitee makeInvitee(models::DmChannelStruct dm, std::optional<InviteeNames> names) {
  Invitee row{std::move(dm), std::move(names), QString(), std::nullopt, QString()};
  if (row.dm.type == models::ChannelType::groupChat) {
    row.title = QString::fromStdString(row.dm.name.value_or(""));
    row.loweredGroupName = row.title.toLower();
  } else if (row.names) {
    row.title = row.names->displayName;
    row.lowered = InviteeNames{row.names->nickname.toLower(), row.names->displayName.toLower(),
                               row.names->username.toLower()};
  }
  return row;
}

// The result points into `all` and keeps its order.
std::vector<const Invitee*> filterInvitees(const std::vector<Invitee>& all, const QString& keyword) {
  std::vector<const Invitee*> out;
  out.reserve(all.size());
  const QString k = keyword.toLower();
  for (const auto& i : all)
    if (loweredInviteeMatches(i.dm.type, i.lowered, i.loweredGroupName, k)) out.push_back(&i);
  return out;
}

InviteFriendsPanel::InviteFriendsPanel(QObject* parent)
    : QObject(parent), expiryText_(inviteExpiryLabel(std::nullopt)), list_(new InviteeList(this)) {}

InviteFriendsPanel::~InviteFriendsPanel() { *alive_ = false; }

// Waiting for completion lets QML set the properties in any order before start reads them.
void InviteFriendsPanel::componentComplete() {
  complete_ = true;
  start();
}

void InviteFriendsPanel::setCommunityId(const QString& id) {
  if (started_ || id == communityId_) return;
  communityId_ = id;
  if (complete_) start();
}

// Does not call start: after completion the channel must be set before the community id, whose
// setter may start the panel and so close this one.
void InviteFriendsPanel::setChannelId(const QString& id) {
  if (started_) return;
  channelId_ = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

void InviteFriendsPanel::setPageKey(const QString& key) {
  if (started_ || key == pageKey_) return;
  pageKey_ = key;
  if (auto* router = utils::rootRouter()) {
    for (const auto& entry : router->configuration()) {
      if (entry.pageKey != pageKey_) continue;
      // The pointer form of any_cast gives null for another route type instead of throwing. A
      // match replaces both ids set earlier.
      if (const auto* r = std::any_cast<routes::CommunityInvitePageRoute>(&entry.match.route)) {
        communityId_ = r->communityId;
        channelId_ = r->channelId;
      }
    }
  }
  if (complete_) start();
}

void InviteFriendsPanel::start() {
  auto* root = provider::Container::root();
  // Returning before `started_` is set leaves a later call free to try again once the id and the
  // container are there.
  if (started_ || communityId_.isEmpty() || !root) return;
  started_ = true;
  const auto community = root->read(bl::communityProvider(bl::CommunityKey{.communityId = communityId_.toStdString()}));
  exists_ = community.has_value();
  // An unknown community still counts as started: the signal goes out, but no rows are built and
  // no link is requested.
  if (!exists_) {
    emit startedChanged();
    return;
  }
  // Taken once for the panel's life, as the conversations are.
  const auto& channels = root->read(bl::channelsProvider);
  // The lambdas capture locals by reference, so the lookup must not be kept beyond this call.
  InviteChannelLookup lookup{
      .channelById =
          [&channels](const std::string& id) {
            const models::ChannelPtr* c = channels.find(id);
            return c ? *c : nullptr;
          },
      .welcomeChannelId = community->welcomeChannel,
      .firstTextChannel = [&] { return bl::firstTextChannel(*community, *root); }};
  const auto& selected = bl::selectedCommunityAndChannel().value();
  const models::ChannelPtr channel = chooseInviteChannel(
      channelId_ ? std::optional<std::string>(channelId_->toStdString()) : std::nullopt,
      selected.channelId.value_or(QString()).toStdString(), lookup);
  inviteChannelId_ = channel ? channel->channelId : std::string();

  for (auto& dm : root->read(bl::dmSendableChannelProvider)) {
    std::optional<InviteeNames> names;
    // A group chat is titled by its own name, so no user is read. For others the shown name falls
    // back to the nickname, and an unknown user leaves the names absent.
    if (dm.type != models::ChannelType::groupChat)
      if (const auto user = root->read(bl::userProvider(dm.recipient))) {
        const bl::DisplayName shown =
            root->read(bl::userDisplayNameProvider(bl::UserDisplayNameKey{.userId = dm.recipient}));
        const QString nickname = QString::fromStdString(user->nickname);
        names = InviteeNames{nickname, shown.value_or(nickname), QString::fromStdString(user->username)};
      }
    all_.push_back(makeInvitee(dm, std::move(names)));
  }
  // Comes after the loop because the rows are pointers into `all_`, which a further push_back
  // could move. A keyword set before the start is applied here.
  list_->setRows(filterInvitees(all_, keyword_), [this](const std::string& id) { return rowState(id); });

  const auto key = bl::inviteLinkProvider(inviteChannelId_);
  link_ = root->listen(key, [this](const provider::AsyncValue<api::CreateInviteCodeResult>*,
                                   const provider::AsyncValue<api::CreateInviteCodeResult>& next) { showLink(next); });
  // Shows the present value by hand, so the panel has a link state without waiting for the next
  // change.
  showLink(root->read(key));
  emit startedChanged();
}

// Sets the link state: 0 while loading, 1 on failure, 2 with a value. A reload that still carries
// a value goes to the last branch, so the code stays usable meanwhile.
void InviteFriendsPanel::showLink(const provider::AsyncValue<api::CreateInviteCodeResult>& link) {
  if (link.isLoading() && !link.hasValue()) {
    linkState_ = 0;
  } else if (!link.hasValue()) {
    log::error("createInviteCode error: invite link failed");
    linkState_ = 1;
  } else {
    const auto& result = link.value();
    // The label is set by the first code; a later code comes from the link settings and brings its own age.
    if (!expirySet_ || result.code != code_) expiryText_ = inviteExpiryLabel(result.maxAge);
    expirySet_ = true;
    code_ = result.code;
    linkState_ = 2;
    // An empty code still gives state 2, but announces nothing, and invite will not send it.
    if (!code_.empty()) {
      GlobalEventInviteGenerated generated;
      generated.communityId = communityId_.toStdString();
      GlobalEvents::instance().fire(std::move(generated));
    }
  }
  emit linkChanged();
}

void InviteFriendsPanel::setKeyword(const QString& keyword) {
  if (keyword == keyword_) return;
  keyword_ = keyword;
  if (started_) list_->setRows(filterInvitees(all_, keyword_), [this](const std::string& id) { return rowState(id); });
  emit keywordChanged();
}

QString InviteFriendsPanel::emptyText() const {
  if (list_->rowCount() > 0) return {};
  const auto& tr = l10n::tr();
  return keyword_.isEmpty() ? tr.groupInviteNoInvitees() : tr.noSearchResults();
}

// A conversation without an entry has not been pressed yet, or not with effect, and counts as
// `invite`.
InviteRowState InviteFriendsPanel::rowState(const std::string& channelId) const {
  const auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s.first == channelId; });
  return it == states_.end() ? InviteRowState::invite : it->second;
}

void InviteFriendsPanel::setRowState(const std::string& channelId, InviteRowState state) {
  const auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s.first == channelId; });
  if (it == states_.end())
    states_.emplace_back(channelId, state);
  else
    it->second = state;
  // Must follow the change above, since the view reads the state back through rowState.
  list_->refresh(channelId);
}

void InviteFriendsPanel::invite(const QString& channelId) {
  const std::string id = channelId.toStdString();
  // A press while sending or after success is ignored, so a double press sends one message.
  if (rowState(id) != InviteRowState::invite) return;
  if (code_.empty()) {
    // Nothing to send: the row stays on "Invite" for a later try.
    setRowState(id, inviteRowAfterSend(false, false));
    return;
  }
  // Set before the call because send runs at once up to its first suspension; set afterwards, it
  // could overwrite a finished result.
  setRowState(id, InviteRowState::sending);
  send(id, bl::LinkUtils::getInvitationLink(QString::fromStdString(code_)).toStdString());
}

// Takes its strings by value, as the coroutine can outlive the caller's locals.
QCoro::Task<> InviteFriendsPanel::send(std::string channelId, std::string link) {
  std::weak_ptr<bool> alive = alive_;
  // Starts as failed, so a missing container or an exception reports a failure without further
  // code.
  bool failed = true;
  try {
    if (auto* root = provider::Container::root()) {
      auto opening = root->notifier(bl::dmsProvider).activeDmByChannelId(channelId);
      co_await std::move(opening);
      auto sending = bl::sendMessage(*root, channelId, link);
      const models::MessagePtr message = co_await std::move(sending);
      failed = !message || message->sendStatus == models::SendStatus::failed;
    }
  } catch (const std::exception& e) {
    log::error(std::string("invite send error: ") + e.what());
  }
  // Uses no member and therefore runs even when the panel is gone; the row state below does need
  // the panel, hence the check between them.
  toastInvite(!failed);
  if (alive.expired()) co_return;
  setRowState(channelId, inviteRowAfterSend(true, failed));
}

void InviteFriendsPanel::openLinkSettings() {
  // Works only with a loaded link, and does nothing when no handler is set.
  if (linkState_ != 2) return;
  if (const auto& f = invitePanelPorts().openLinkSettings) f(inviteChannelId_);
}

}  // namespace korvella::components
