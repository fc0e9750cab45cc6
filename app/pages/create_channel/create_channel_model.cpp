/*
 * Drives the channel creation page and the page after it that picks who may see a private channel.
 * Each open() copies the values of its route into members, and setters emit changed() so that QML
 * reads the properties again. submit() creates a public channel itself, or hands the typed values
 * to the second page, whose create() adds the overwrites. Both end in createAndFinish(). Requests
 * run as detached tasks that can outlive the page, so each holds the shared alive_ flag, which the
 * destructor sets to false.
 */
#include "app/pages/create_channel/create_channel_model.h"

#include <QtGui/QColor>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>

#include "app/pages/create_channel/create_channel_rules.h"
#include "app/pages/create_channel/route_lookup.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/router.h"

namespace korvella::app::create_channel {

namespace {

// Creates the channel and, when the page is still there, says so and hands back its id.
template <class Self>
void createAndFinish(QPointer<Self> self, std::shared_ptr<bool> alive, std::string communityId, Json body, bool select,
                     bool goHome) {
  // The lambda captures nothing and takes its state as parameters: a coroutine copies those into
  // its frame, while captures would die with the temporary lambda at the first suspension.
  korvella::runDetached([](QPointer<Self> self, std::shared_ptr<bool> alive, std::string communityId, Json body,
                           bool select, bool goHome) -> QCoro::Task<> {
    models::ChannelPtr channel;
    try {
      provider::Container* c = provider::Container::root();
      if (!c) co_return;
      channel = co_await c->notifier(bl::communityProvider(bl::CommunityKey{communityId})).createChannel(body, select);
    } catch (const std::exception&) {
      // On failure finished() is not emitted, so the page keeps its input and can submit again
      // once busy is off.
      if (*alive && self) self->setBusy(false);
      co_return;
    }
    // The page may have closed during the await. The channel exists by then, but there is nobody
    // left to tell.
    if (!*alive || !self) co_return;
    self->setBusy(false);
    design::Toast::instance()->success(l10n::tr().ccCreated());
    // Nothing below touches self, so a handler of finished() may destroy the page.
    emit self->finished(QString::fromStdString(channel->channelId));
    if (goHome)
      if (router::Router* r = utils::rootRouter()) routes::HomeRoute{}.go(*r);
  }(self, alive, std::move(communityId), std::move(body), select, goHome));
}

// Gives 0 while the community's record is not loaded, else whatever maxChannelPosition() reports
// for the type, with nothing added here.
int64_t nextPosition(const std::string& communityId, int type) {
  provider::Container* c = provider::Container::root();
  if (!c || !c->read(bl::communityProvider(bl::CommunityKey{communityId}))) return 0;
  return c->notifier(bl::communityProvider(bl::CommunityKey{communityId})).maxChannelPosition(type);
}

}  // namespace

CreateChannelForm::CreateChannelForm(QObject* parent) : QObject(parent) {}

void CreateChannelForm::setBusy(bool on) {
  busy_ = on;
  emit changed();
}

void AddMembersAndRoles::setBusy(bool on) {
  busy_ = on;
  emit changed();
}
// A running task shares ownership of the flag, so it can still read it after this object is gone.
CreateChannelForm::~CreateChannelForm() { *alive_ = false; }

void CreateChannelForm::open() {
  if (const auto* r = findRoute<routes::CreateChannelRoute>()) {
    communityId_ = r->communityId;
    // The route's channel id is used as the parent category. An empty string means no category
    // from here on.
    categoryId_ = r->channelId.value_or(QString());
    openCreated_ = r->openCreatedChannel;
  }
  provider::Container* c = provider::Container::root();
  // An unset mediaEnable counts as off, so voice is then not offered.
  const bool media = c && c->read(bl::commonSettingProvider).mediaEnable.value_or(false);
  options_.clear();
  for (const auto& o : channelTypeOptions(media))
    options_ << QVariantMap{{QStringLiteral("type"), int(o.type)},
                            {QStringLiteral("title"), o.title},
                            {QStringLiteral("subtitle"), o.subtitle}};
  // Read once, at opening: a category that turns private later does not lock a form already open.
  locked_ = c && !categoryId_.isEmpty() && !c->read(bl::channelPublicProvider(categoryId_.toStdString()));
  emit changed();
}

void CreateChannelForm::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  emit changed();
}

void CreateChannelForm::setChannelType(int type) {
  if (type == type_) return;
  type_ = type;
  emit changed();
}

void CreateChannelForm::setLink(const QString& link) {
  if (link == link_) return;
  link_ = link;
  emit changed();
}

void CreateChannelForm::setPrivate(bool on) {
  // While locked, the switch is ignored and private_ keeps its value; isPrivate() is true either
  // way.
  if (on == private_ || locked_) return;
  private_ = on;
  emit changed();
}

void CreateChannelForm::submit() {
  if (!canSubmit() || communityId_.isEmpty()) return;
  const auto type = static_cast<models::ChannelType>(type_);
  // A link typed before the type changed is still sent with the other type.
  std::optional<QString> link;
  // An empty `link` now means either blank or invalid text, which the next condition tells apart:
  // a text channel with a blank field passes, while "abc" in the field stops it, and a link
  // channel needs a valid address.
  if (!link_.trimmed().isEmpty()) link = validLink(link_);
  if ((type == models::ChannelType::link || !link_.trimmed().isEmpty()) && !link) {
    design::Toast::instance()->error(l10n::tr().ccInvalidLink());
    return;
  }
  // Nothing is created on this path. The typed values travel as the route's extra, and the empty
  // id tells the page that the next step took over.
  if (isPrivate()) {
    routes::AddMembersAndRolesPageRoute route;
    route.extra = {communityId_, categoryId_, name_, type, link.value_or(QString()), openCreated_};
    // The route is filled before this signal and no member is read after it, so the push still
    // works if the handler closes the page.
    emit finished(QString());
    if (router::Router* r = utils::rootRouter()) r->pushLocation(route.location(), route.extraValue());
    return;
  }
  CreateChannelInput in{name_, type, nextPosition(communityId_.toStdString(), type_),
                        categoryId_.isEmpty() ? std::nullopt : std::optional(categoryId_), link};
  // Set before the task starts: it runs up to its first suspension inside the call below, and a
  // failure there must be able to switch busy off again.
  setBusy(true);
  createAndFinish(QPointer<CreateChannelForm>(this), alive_, communityId_.toStdString(), createChannelBody(in),
                  openCreated_, false);
}

AddMembersAndRoles::AddMembersAndRoles(QObject* parent) : QObject(parent) {}
AddMembersAndRoles::~AddMembersAndRoles() { *alive_ = false; }

void AddMembersAndRoles::open() {
  if (const auto* r = findRoute<routes::AddMembersAndRolesPageRoute>()) extra_ = r->extra;
  provider::Container* c = provider::Container::root();
  if (!c || extra_.communityId.isEmpty()) return;
  allRoles_.clear();
  const auto sorted = bl::RolesSelector::forCommunitySorted(c->read(bl::rolesProvider), extra_.communityId.toStdString());
  // A row's `extra` holds the colour as "#rrggbb": an argb of 0x00336699 becomes "#336699".
  for (const auto& role : sorted.others)
    allRoles_.push_back({role->roleId, QString::fromStdString(role->name),
                         QColor::fromRgba(role->color.argb | 0xFF000000u).name()});
  load();
}

// The keyword filters roles here, over the full local list, while members are searched by the
// service in load().
QVariantList AddMembersAndRoles::roles() const {
  QVariantList out;
  for (const auto& r : allRoles_)
    if (keyword_.isEmpty() || r.name.contains(keyword_, Qt::CaseInsensitive))
      out << QVariantMap{{QStringLiteral("id"), QString::fromStdString(r.id)},
                         {QStringLiteral("name"), r.name},
                         {QStringLiteral("color"), r.extra},
                         {QStringLiteral("selected"), chosenRoles_.count(r.id) > 0}};
  return out;
}

// No filter is applied: members_ is the last accepted search result, which stays visible while a
// new search runs.
QVariantList AddMembersAndRoles::members() const {
  QVariantList out;
  for (const auto& m : members_)
    out << QVariantMap{{QStringLiteral("id"), QString::fromStdString(m.id)},
                       {QStringLiteral("name"), m.name},
                       {QStringLiteral("avatar"), m.extra},
                       {QStringLiteral("selected"), chosenMembers_.count(m.id) > 0}};
  return out;
}

void AddMembersAndRoles::setKeyword(const QString& keyword) {
  // Trimming first means that a trailing blank starts no new search.
  const QString trimmed = keyword.trimmed();
  if (trimmed == keyword_) return;
  keyword_ = trimmed;
  emit changed();
  load();
}

void AddMembersAndRoles::toggleRole(const QString& id) {
  const std::string key = id.toStdString();
  // erase() returns how many ids it removed, so 0 means the id was not chosen yet and gets
  // inserted.
  if (!chosenRoles_.erase(key)) chosenRoles_.insert(key);
  emit changed();
}

void AddMembersAndRoles::toggleMember(const QString& id) {
  const std::string key = id.toStdString();
  if (!chosenMembers_.erase(key)) chosenMembers_.insert(key);
  emit changed();
}

void AddMembersAndRoles::load() {
  loading_ = true;
  emit changed();
  korvella::runDetached([](QPointer<AddMembersAndRoles> self, std::shared_ptr<bool> alive, std::string community,
                           std::string keyword) -> QCoro::Task<> {
    std::vector<models::UserStruct> users;
    try {
      const api::CommunityApi api(dal::dio());
      api::SearchMembersArgs args;
      args.after = "1";
      users = co_await bl::toastError(api.searchCommunityMembers(community, keyword, args));
    } catch (const std::exception&) {
    }
    // Drops an answer that the user has typed past. If "an" answers when the keyword is already
    // "ann", it is ignored, and loading_ stays on until the answer for "ann" arrives.
    if (!*alive || !self || self->keyword_.toStdString() != keyword) co_return;
    provider::Container* c = provider::Container::root();
    const auto& record = c ? c->read(bl::communityProvider(bl::CommunityKey{community})) : bl::CommunityState{};
    const std::string owner = record ? record->ownerId : std::string();
    // A failed search also gets here with no users, so it empties the list and ends the loading
    // state.
    self->members_.clear();
    for (const auto& u : users) {
      // The signed-in user is not offered as a choice, because privateOverwrites() adds that entry
      // itself when it is needed.
      if (u.userId == owner || u.userId == bl::loggedInUserId()) continue;
      // A community nickname wins whenever it is set, then a non-empty nickname, then the
      // username.
      const std::string shown = u.communityNickname.value_or(u.nickname.empty() ? u.username : u.nickname);
      self->members_.push_back({u.userId, QString::fromStdString(shown), QString::fromStdString(u.avatar)});
    }
    self->loading_ = false;
    emit self->changed();
  }(this, alive_, extra_.communityId.toStdString(), keyword_.toStdString()));
}

void AddMembersAndRoles::create() {
  provider::Container* c = provider::Container::root();
  if (busy_ || !c || extra_.communityId.isEmpty()) return;
  const std::string community = extra_.communityId.toStdString();
  const auto& record = c->read(bl::communityProvider(bl::CommunityKey{community}));
  // If the record is not loaded, owner is false and the creator gets an explicit allow entry.
  PrivateChannelInput p{community, bl::loggedInUserId(), record && record->ownerId == bl::loggedInUserId(),
                        chosenRoles_, chosenMembers_};
  // Empty strings in the extra stand for "none" and become nullopt again, as submit() had them.
  CreateChannelInput in{extra_.name, extra_.type, nextPosition(community, int(extra_.type)),
                        extra_.categoryId.isEmpty() ? std::nullopt : std::optional(extra_.categoryId),
                        extra_.link.isEmpty() ? std::nullopt : std::optional(extra_.link)};
  setBusy(true);
  // The same flag selects the new channel and goes to the home route, whereas submit() never asks
  // for the latter.
  createAndFinish(QPointer<AddMembersAndRoles>(this), alive_, community, privateChannelBody(in, privateOverwrites(p)),
                  extra_.openCreatedChannel, extra_.openCreatedChannel);
}

}  // namespace korvella::app::create_channel
