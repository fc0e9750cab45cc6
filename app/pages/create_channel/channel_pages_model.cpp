/*
 * Backs the pages that manage a community's channels, from the sortable list to the overwrite
 * editor. A page calls open, which takes ids from its arguments or the current route, reads the
 * stores through the root container and subscribes to the ones it follows; their listeners then
 * rebuild rows or emit changed. Most saves set busy_, start a coroutine and finish through
 * detachedSave, which calls back only while the object lives. The fields sent by updateChannel
 * reach the store after the service has accepted them.
 */
#include "app/pages/create_channel/channel_pages_model.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>

#include "app/mixins/community_mixins.h"
#include "app/pages/create_channel/create_channel_rules.h"
#include "app/pages/create_channel/route_lookup.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/channel_settings/channel_reorder_utils.h"
#include "app/utils/channel_settings/channel_settings_sections.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"
#include <QtGui/QColor>
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/quest/community_guide_quests.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/router.h"

namespace korvella::app::create_channel {

using models::ChannelType;

namespace {

// Accepts ASCII digits alone: "901" passes, while "", "-1" and "90a" fail. QChar::isDigit would
// also take digits of other scripts.
bool decimalId(const QString& id) {
  if (id.isEmpty()) return false;
  for (const QChar ch : id)
    if (ch < u'0' || ch > u'9') return false;
  return true;
}

// A missing container, an empty id and an unknown id all give null, so callers test one pointer.
// The result points to the store's own channel, not to a copy of it.
models::ChannelPtr storedChannel(const QString& id) {
  provider::Container* c = provider::Container::root();
  if (!c || id.isEmpty()) return nullptr;
  const models::ChannelPtr* found = c->read(bl::channelsProvider).find(id.toStdString());
  return found ? *found : nullptr;
}

// Without a channel id this asks for the community-wide bits, as the manager list does; with one
// it asks for the bits in that channel. Administrator is enough without manageChannels.
bool mayManageChannels(const std::string& communityId, const std::optional<std::string>& channelId) {
  provider::Container* c = provider::Container::root();
  if (!c) return false;
  const uint64_t bits = c->read(bl::permissionProvider(bl::PermissionKey{channelId, communityId}));
  return bl::PermissionX::hasPermission(bl::Permission::manageChannels, bits) ||
         bl::PermissionX::hasPermission(bl::Permission::administrator, bits);
}

// PATCH of the community's channels, then the same fields on the stored channel; a refusal shows the
// service's message, raises and changes nothing here.
QCoro::Task<> updateChannel(std::string communityId, Json body, models::ChannelPtr channel) {
  const api::ChannelApi api(dal::dio());
  co_await bl::toastErrorStatus(api.updateChannel(communityId, body));
  // The root is looked up after the wait and not before, since it may have gone while the request
  // ran.
  if (provider::Container* c = provider::Container::root())
    c->notifier(bl::communityProvider(bl::CommunityKey{communityId})).updateChannelInfo(channel, body);
}

// The overwrite saved on the service, then held; a refusal shows the service's message and raises.
QCoro::Task<> saveOverwrite(provider::Container* c, models::ChannelOverwrite overwrite) {
  // Both failures are shown here and raised again, so the user gets the message and detachedSave
  // still passes ok as false.
  try {
    co_await c->notifier(bl::overwritesProvider(overwrite.channelId)).userUpdateOverwrite(overwrite);
  } catch (const dal::HttpBusinessError& e) {
    bl::detail::toastRefusal(e.code, e.message, {});
    throw;
  } catch (const dal::HttpError& e) {
    bl::toastTransportError(e);
    throw;
  }
}

// Runs a save that nobody awaits and hands its outcome to done. Both guards are needed: a QPointer
// turns null only in the QObject destructor, when the derived members are already gone, while the
// alive flag is cleared at the start of the derived destructor. When the object has gone, done is
// skipped, but the save itself still runs to its end.
template <class Self, class Done>
void detachedSave(QPointer<Self> self, std::shared_ptr<bool> alive, QCoro::Task<> task, Done done) {
  // The lambda captures nothing and takes everything as parameters. Parameters are moved into the
  // coroutine's frame, whereas captures would die with the temporary lambda at the end of this
  // statement, while the coroutine is still suspended.
  korvella::runDetached([](QPointer<Self> self, std::shared_ptr<bool> alive, QCoro::Task<> task,
                           Done done) -> QCoro::Task<> {
    bool ok = true;
    try {
      co_await std::move(task);
    } catch (const std::exception&) {
      ok = false;
    }
    if (*alive && self) done(self.data(), ok);
  }(self, std::move(alive), std::move(task), std::move(done)));
}

}  // namespace

// ---- channels manager ----

ChannelsManagerModel::ChannelsManagerModel(QObject* parent) : QAbstractListModel(parent) {}
ChannelsManagerModel::~ChannelsManagerModel() { *alive_ = false; }

// A flat list: a valid parent is a row, and rows have no children.
int ChannelsManagerModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ChannelsManagerModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const ManagerRow& row = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case channelIdRole: return QString::fromStdString(row.channel->channelId);
    case Qt::DisplayRole:
    case nameRole: return QString::fromStdString(row.channel->name);
    case typeRole: return static_cast<int>(row.channel->type);
    // Passed as a double, the number type of QML, which holds whole numbers exactly up to 2^53.
    case flagsRole: return static_cast<double>(row.channel->flags);
    case headerRole: return row.header;
    case draggableRole: return row.draggable;
    case groupTopRole: return row.groupTop;
    case groupBottomRole: return row.groupBottom;
    default: return {};
  }
}

QHash<int, QByteArray> ChannelsManagerModel::roleNames() const {
  return {{channelIdRole, "channelId"}, {nameRole, "name"},         {typeRole, "type"},
          {flagsRole, "flags"},         {headerRole, "header"},     {draggableRole, "draggable"},
          {groupTopRole, "groupTop"},   {groupBottomRole, "groupBottom"}};
}

// Gives QML one row's values outside a delegate; an index out of range gives an empty map.
QVariantMap ChannelsManagerModel::row(int index) const {
  if (index < 0 || index >= rowCount()) return {};
  const QModelIndex at = this->index(index);
  return {{QStringLiteral("channelId"), data(at, channelIdRole)},
          {QStringLiteral("name"), data(at, nameRole)},
          {QStringLiteral("type"), data(at, typeRole)},
          {QStringLiteral("header"), data(at, headerRole)}};
}

// A community id passed in wins; an empty one is taken from the route. Calling this again moves
// the model to another community.
void ChannelsManagerModel::open(const QString& communityId) {
  communityId_ = communityId;
  if (communityId_.isEmpty())
    if (const auto* r = findRoute<routes::ChannelsManagerPageRoute>()) communityId_ = r->communityId;
  // Dropped first, so a second open leaves no listener behind for the former community.
  subscriptions_.clear();
  if (provider::Container* c = provider::Container::root(); c && !communityId_.isEmpty()) {
    subscriptions_.push_back(c->listen(bl::channelsProvider, [this](const bl::ChannelsMap*, const bl::ChannelsMap&) {
      rebuild();
    }));
    const bl::PermissionKey key{std::nullopt, communityId_.toStdString()};
    subscriptions_.push_back(c->listen(bl::permissionProvider(key), [this](const uint64_t*, const uint64_t&) {
      // The bits are read again through mayManageChannels and not taken from the listener's
      // argument, so this and the first read below apply the same rule.
      canManage_ = mayManageChannels(communityId_.toStdString(), std::nullopt);
      emit changed();
    }));
  }
  // Read here too, so the first state does not wait for a permission change.
  canManage_ = mayManageChannels(communityId_.toStdString(), std::nullopt);
  rebuild();
}

// Collects this community's channels, lets buildManageList put them in order and turns them into
// rows. With no container or community the list is empty and the model clears itself.
void ChannelsManagerModel::rebuild() {
  provider::Container* c = provider::Container::root();
  std::vector<models::ChannelPtr> list;
  if (c && !communityId_.isEmpty()) {
    std::vector<models::ChannelPtr> mine;
    const std::string community = communityId_.toStdString();
    for (const auto& [id, channel] : c->read(bl::channelsProvider))
      if (channel && channel->communityId == community) mine.push_back(channel);
    // editingType_ keeps its last value after editing stops, so it is passed on only while
    // editing_ is set.
    std::optional<ChannelType> editing;
    if (editing_) editing = static_cast<ChannelType>(editingType_);
    list = channel_settings::ChannelReorderUtils::buildManageList(*c, mine, editing);
  }
  auto next = managerRows(list, editing_, static_cast<ChannelType>(editingType_));
  // The same rows in the same order change in place; anything else is laid out again.
  bool sameIds = next.size() == rows_.size();
  // Ids are compared position by position. A renamed channel keeps the sequence and its delegates;
  // going from 1, 2, 3 to 1, 3, 2 resets the model.
  for (size_t i = 0; sameIds && i < next.size(); ++i)
    sameIds = next[i].channel->channelId == rows_[i].channel->channelId;
  // list_ and rows_ have to come from the same pass, because move sends list_ along with row
  // numbers taken from rows_.
  list_ = std::move(list);
  if (sameIds) {
    rows_ = std::move(next);
    // With no rows the last index would be -1, so the signal is skipped.
    if (!rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
  } else {
    beginResetModel();
    rows_ = std::move(next);
    endResetModel();
  }
  emit changed();
}

// The type comes from QML as a number of ChannelType and decides which channels buildManageList is
// asked to arrange.
void ChannelsManagerModel::startEditing(int type) {
  if (!canManage_) return;
  editing_ = true;
  editingType_ = type;
  rebuild();
}

// Does not ask for the permission, so a user who lost it in the middle of editing can still leave
// the mode.
void ChannelsManagerModel::stopEditing() {
  editing_ = false;
  rebuild();
}

// The rows are not moved here. The new order appears when the channels store changes and the
// listener calls rebuild.
void ChannelsManagerModel::move(int from, int to) {
  provider::Container* c = provider::Container::root();
  if (!c || !editing_ || from == to || from < 0 || from >= rowCount()) return;
  // The coroutine gets copies of the list and the ids and no pointer to the model, so the page may
  // close while the request runs.
  korvella::runDetached([](provider::Container* c, std::vector<models::ChannelPtr> list, std::string community,
                           ChannelType type, int to, int from) -> QCoro::Task<> {
    try {
      co_await channel_settings::ChannelReorderUtils::reorder(*c, std::move(list), std::move(community), type, to,
                                                              from);
    } catch (const std::exception&) {
      // The service's message is shown; the store has the old order back.
    }
  }(c, list_, communityId_.toStdString(), static_cast<ChannelType>(editingType_), to, from));
}

void ChannelsManagerModel::openRow(int row) {
  router::Router* router = utils::rootRouter();
  if (!router || row < 0 || row >= rowCount()) return;
  const auto& channel = rows_[static_cast<size_t>(row)].channel;
  const QString id = QString::fromStdString(channel->channelId);
  // A category has a settings page of its own; the other channel types share one.
  if (channel->type == ChannelType::category) {
    routes::CategorySettingsPageRoute{communityId_, id}.push(*router);
  } else {
    routes::ChannelSettingsRoute route{id};
    route.communityId = communityId_;
    route.push(*router);
  }
}

// "category" opens the category page, and other words fall through to channel creation.
void ChannelsManagerModel::openCreate(const QString& what) {
  router::Router* router = utils::rootRouter();
  if (!router || !canManage_) return;
  if (what == QLatin1String("category")) routes::CreateCategoryPageRoute{communityId_}.push(*router);
  else routes::CreateChannelRoute{communityId_}.push(*router);
}

// Reports the guide step at most once in the life of this model, however often the page is left.
// Without a community nothing is reported and the one report is not used up.
void ChannelsManagerModel::left() {
  if (reported_ || communityId_.isEmpty()) return;
  reported_ = true;
  bl::reportCommunityGuideStep(communityId_.toStdString(), bl::CommunityGuideQuest::understandChannelManage);
}

// ---- categories ----

CategoryForm::CategoryForm(QObject* parent) : QObject(parent) {}
// The flag is shared with running coroutines, so they can still read it after the form itself is
// gone.
CategoryForm::~CategoryForm() { *alive_ = false; }

// Looked up in the store at each call, so a category deleted elsewhere is noticed when the
// channels listener emits changed.
bool CategoryForm::found() const { return storedChannel(categoryId_) != nullptr; }
QString CategoryForm::storedName() const {
  const auto channel = storedChannel(categoryId_);
  return channel ? QString::fromStdString(channel->name) : QString();
}

void CategoryForm::open(const QString& communityId, const QString& categoryId) {
  const auto* settings = findRoute<routes::CategorySettingsPageRoute>();
  const auto* create = findRoute<routes::CreateCategoryPageRoute>();
  router::Router* router = utils::rootRouter();
  // Whichever of the two is on top is the page being opened.
  const auto& top = router && !router->configuration().empty() ? router->configuration().back().match.route
                                                                : std::any();
  // An id passed in wins. After that the route on top decides, because a settings page and a
  // create page can both be in the stack: with create above settings, the second test fails and
  // the create route is used. The last branch serves a settings route that lies below some other
  // page.
  if (!categoryId.isEmpty()) {
    communityId_ = communityId;
    categoryId_ = categoryId;
  } else if (settings && std::any_cast<routes::CategorySettingsPageRoute>(&top)) {
    communityId_ = settings->communityId;
    categoryId_ = settings->channelId;
  } else if (create) {
    communityId_ = create->communityId;
  } else if (settings) {
    communityId_ = settings->communityId;
    categoryId_ = settings->channelId;
  }
  // A create form has no category id and so follows nothing; the settings form follows the
  // channels for its stored name.
  subscriptions_.clear();
  if (provider::Container* c = provider::Container::root(); c && !categoryId_.isEmpty())
    subscriptions_.push_back(
        c->listen(bl::channelsProvider, [this](const bl::ChannelsMap*, const bl::ChannelsMap&) { emit changed(); }));
  emit changed();
}

void CategoryForm::create(const QString& name) {
  provider::Container* c = provider::Container::root();
  if (busy_ || !c || communityId_.isEmpty() || name.isEmpty()) return;
  const std::string community = communityId_.toStdString();
  // The position below is worked out from the community's data, so nothing is sent until the
  // community is loaded.
  if (!c->read(bl::communityProvider(bl::CommunityKey{community}))) return;
  const int64_t position =
      c->notifier(bl::communityProvider(bl::CommunityKey{community})).maxChannelPosition(int(ChannelType::category));
  const Json body{{"name", name.toStdString()}, {"type", int(ChannelType::category)}, {"position", position}};
  // Set before the request starts, so a second tap ends at the check at the top and no second
  // category is made.
  busy_ = true;
  emit changed();
  // Written out and not sent through detachedSave, because the signal needs the created channel
  // and not just success or failure.
  korvella::runDetached([](QPointer<CategoryForm> self, std::shared_ptr<bool> alive, provider::Container* c,
                           std::string community, Json body) -> QCoro::Task<> {
    // Stays null when the request raises; that is how the code after the wait knows of a failure.
    models::ChannelPtr made;
    try {
      made = co_await c->notifier(bl::communityProvider(bl::CommunityKey{community})).createChannel(body, false);
    } catch (const std::exception&) {
    }
    // Comes before the first use of self, since the page may have closed during the request.
    if (!*alive || !self) co_return;
    // The form is idle again before created is emitted, so a handler that reads busy does not see
    // the finished request.
    self->busy_ = false;
    emit self->changed();
    if (!made) co_return;
    design::Toast::instance()->success(l10n::tr().ccCreated());
    emit self->created(QString::fromStdString(made->channelId));
  }(this, alive_, c, community, body));
}

void CategoryForm::rename(const QString& name) {
  const auto channel = storedChannel(categoryId_);
  if (busy_ || !channel || name.isEmpty()) return;
  const Json body{{"name", name.toStdString()}, {"channel_id", channel->channelId}};
  // A QCoro task starts running as soon as it is created, so the flag is set before updateChannel
  // is called.
  busy_ = true;
  emit changed();
  // A form opened without a community id falls back to the one stored on the channel.
  const std::string community = communityId_.isEmpty() ? channel->communityId : communityId_.toStdString();
  // Only a name the service took reaches the store.
  auto task = updateChannel(community, body, channel);
  // renamed is emitted after a refusal too, with false, so the page learns of both outcomes once
  // the form is idle.
  detachedSave(QPointer<CategoryForm>(this), alive_, std::move(task), [](CategoryForm* self, bool ok) {
    self->busy_ = false;
    emit self->changed();
    emit self->renamed(ok);
  });
}

// A failed deletion emits nothing, so the page stays as it is.
void CategoryForm::remove() {
  provider::Container* c = provider::Container::root();
  const auto channel = storedChannel(categoryId_);
  if (!c || !channel) return;
  auto task = mixins::CommunityMixin::deleteChannel(*c, channel->communityId, channel->channelId);
  detachedSave(QPointer<CategoryForm>(this), alive_, std::move(task), [](CategoryForm* self, bool ok) {
    if (ok) emit self->removed();
  });
}

// Takes a single snapshot: there is no subscription, so a category made while the page is open
// shows at the next open. Without a route or container the former content stays.
void CategorySelectModel::open() {
  const auto* r = findRoute<routes::CategorySelectRoute>();
  provider::Container* c = provider::Container::root();
  if (!r || !c) return;
  const std::string community = r->communityId.toStdString();
  const auto& channels = c->read(bl::channelsProvider);
  title_ = l10n::tr().cmgMoveFrom(channel_settings::categoryRowText(channels, r->fromCategory));
  categories_.clear();
  for (const auto& [id, channel] : channels)
    if (channel && channel->communityId == community && channel->type == ChannelType::category)
      categories_ << QVariantMap{{QStringLiteral("id"), QString::fromStdString(channel->channelId)},
                                 {QStringLiteral("name"), QString::fromStdString(channel->name)}};
  emit changed();
}

// The choice goes back as the result of the pop. An empty id is sent as "0", so the page that
// waits for it does not get an empty string.
void CategorySelectModel::choose(const QString& id) {
  if (router::Router* r = utils::rootRouter()) r->pop(QVariant(id.isEmpty() ? QStringLiteral("0") : id));
}

// ---- channel settings ----

ChannelSettingsFormState::ChannelSettingsFormState(QObject* parent) : QObject(parent) {}
ChannelSettingsFormState::~ChannelSettingsFormState() { *alive_ = false; }

// The same id again does nothing, so a repeated binding does not read the form's initial values
// anew.
void ChannelSettingsFormState::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  watch();
}

// An id already set through setChannelId wins; the route is used when there is none.
void ChannelSettingsFormState::open() {
  if (!channelId_.isEmpty()) return;
  if (const auto* r = findRoute<routes::ChannelSettingsRoute>()) {
    communityId_ = r->communityId.value_or(QString());
    channelId_ = r->channelId;
  }
  watch();
}

// Takes the stored channel as the new starting point, which setChannelId with an unchanged id
// would not do.
void ChannelSettingsFormState::reload() { watch(); }

void ChannelSettingsFormState::watch() {
  subscriptions_.clear();
  // Read once, not followed: an edit elsewhere would move the form's initial values under the user.
  channel_ = storedChannel(channelId_);
  // Starts as false, so a missing channel or container leaves the user without the right.
  canManage_ = false;
  if (provider::Container* c = provider::Container::root(); c && channel_) {
    // The key names the channel, so the answer is the right within this channel and not the
    // community-wide one.
    const bl::PermissionKey key{channel_->channelId, channel_->communityId};
    subscriptions_.push_back(c->listen(bl::permissionProvider(key), [this](const uint64_t*, const uint64_t&) {
      canManage_ = channel_ && mayManageChannels(channel_->communityId, channel_->channelId);
      emit changed();
    }));
    canManage_ = mayManageChannels(channel_->communityId, channel_->channelId);
  }
  emit changed();
}

// The route's community wins over the one stored on the channel; with neither the result is empty.
QString ChannelSettingsFormState::effectiveCommunityId() const {
  if (!communityId_.isEmpty()) return communityId_;
  return channel_ ? QString::fromStdString(channel_->communityId) : QString();
}

bool ChannelSettingsFormState::usesSlowMode() const {
  return channel_ && (channel_->type == ChannelType::text || channel_->type == ChannelType::announcement);
}

// Worked out from the channel and the current right at each call, so a permission change that
// emits changed also changes the list. Without a channel there are no sections.
QStringList ChannelSettingsFormState::sections() const {
  return channel_ ? settingsSections(*channel_, canManage_, bl::DizuzuravEdarozizX::isMobileBrowser()) : QStringList();
}

// settingsSave splits the form's patch in two: the auto-translate choice, kept in the user's own
// channel preferences, and the fields that go to the channel itself.
void ChannelSettingsFormState::save(const QVariantMap& patch) {
  if (busy_ || !channel_) return;
  // The map goes through JSON text because settingsSave works on the Json type and not on Qt's
  // variants.
  const SettingsSave plan = settingsSave(*channel_, Json::parse(QJsonDocument::fromVariant(patch).toJson().toStdString()));
  busy_ = true;
  emit changed();
  // The two parts run one after the other. If the translate choice raises, the channel fields are
  // not sent; if the fields are refused, the translate choice has already been made.
  auto task = [](SettingsSave plan, models::ChannelPtr channel, std::string community) -> QCoro::Task<> {
    provider::Container* c = provider::Container::root();
    if (!c) co_return;
    if (plan.translate)
      co_await c->notifier(bl::userChannelPrefsProvider(channel->channelId)).userSetAutoTranslate(*plan.translate);
    // An empty body means no channel field is to be sent, so a patch with the translate choice
    // alone makes no channel request.
    if (!plan.body.empty()) co_await updateChannel(community, plan.body, channel);
  }(plan, channel_, effectiveCommunityId().toStdString());
  detachedSave(QPointer<ChannelSettingsFormState>(this), alive_, std::move(task),
               [](ChannelSettingsFormState* self, bool ok) {
                 self->busy_ = false;
                 // The form does not follow the store, so its own copy has to be read again after
                 // a save; otherwise the next save would be compared with the old values.
                 if (ok) self->channel_ = storedChannel(self->channelId_);
                 emit self->changed();
                 emit self->saved(ok);
               });
}

QString ChannelSettingsFormState::channelName() const {
  return channel_ ? QString::fromStdString(channel_->name) : QString();
}

// deleted is emitted after success alone; a refusal leaves the form open and unchanged.
void ChannelSettingsFormState::deleteChannel() {
  provider::Container* c = provider::Container::root();
  if (!c || !channel_) return;
  auto task = mixins::CommunityMixin::deleteChannel(*c, channel_->communityId, channel_->channelId);
  detachedSave(QPointer<ChannelSettingsFormState>(this), alive_, std::move(task),
               [](ChannelSettingsFormState* self, bool ok) {
                 if (ok) emit self->deleted();
               });
}

// ---- link page ----

LinkChannelEditLink::LinkChannelEditLink(QObject* parent) : QObject(parent) {}
LinkChannelEditLink::~LinkChannelEditLink() { *alive_ = false; }

bool LinkChannelEditLink::found() const { return storedChannel(channelId_) != nullptr; }

// Sets up two forms of the address: link_ with the scheme that is stored, and shown_ with an http
// scheme for the text field. Without a channel or a link both start from an empty string.
void LinkChannelEditLink::open(const QString& channelId) {
  channelId_ = channelId;
  if (channelId_.isEmpty())
    if (const auto* r = findRoute<routes::LinkChannelEditLinkRoute>()) channelId_ = r->channelId;
  // The id comes from a path anyone can type; only a channel id is looked up.
  if (!decimalId(channelId_)) channelId_.clear();
  using U = channel_settings::LinkChannelAddressUtils;
  const auto channel = storedChannel(channelId_);
  link_ = channel ? QString::fromStdString(channel->link.value_or(std::string())) : QString();
  // 1 stands for a mini program and 0 for a web page, also for a link that is not recognised as a
  // mini program.
  type_ = U::getLinkType(link_) == channel_settings::LinkChannelLinkType::miniProgram ? 1 : 0;
  shown_ = U::convertSchemeToHttp(link_);
  typed_ = shown_;
  emit changed();
}

// typed_ keeps the text just as entered; spaces at the ends are cut in report, for the link alone.
void LinkChannelEditLink::setText(const QString& text) {
  typed_ = text;
  report();
}

// The text stays and the link is built from it again, so switching the type back and forth loses
// nothing that was typed.
void LinkChannelEditLink::setLinkType(int type) {
  if (type == type_) return;
  type_ = type;
  report();
}

// The one place where the typed text and the type are joined into link_. shown_ is left alone, so
// the text the field started with does not change while the user types.
void LinkChannelEditLink::report() {
  using U = channel_settings::LinkChannelAddressUtils;
  link_ = U::convertSchemeToType(typed_.trimmed(), type_ == 1 ? channel_settings::LinkChannelLinkType::miniProgram
                                                              : channel_settings::LinkChannelLinkType::webpage);
  emit changed();
}

void LinkChannelEditLink::save() {
  const auto channel = storedChannel(channelId_);
  if (busy_ || !channel || link_.isEmpty()) return;
  const std::optional<QString> link = validLink(link_);
  // validLink returns nothing for an unusable address. The user is told and no request is made;
  // what it does return is the form that is sent, and not link_ itself.
  if (!link) {
    design::Toast::instance()->error(l10n::tr().ccInvalidLink());
    return;
  }
  const Json body{{"channel_id", channel->channelId}, {"link", link->toStdString()}};
  busy_ = true;
  emit changed();
  auto task = updateChannel(channel->communityId, body, channel);
  // The sent link is captured by value, because the user may go on typing while the request runs
  // and link_ would then differ from what was saved.
  detachedSave(QPointer<LinkChannelEditLink>(this), alive_, std::move(task),
               [saved = *link](LinkChannelEditLink* self, bool ok) {
                 self->busy_ = false;
                 emit self->changed();
                 if (!ok) return;
                 emit self->saved(saved);
                 // Leaves the page and hands the saved link to the page below as its result. A
                 // refused save has returned before this and stays on the page.
                 if (router::Router* r = utils::rootRouter())
                   r->pop(QVariant::fromValue(mixins::PageBackDueToResourceUpdated<QString>{saved}));
               });
}

// ---- channel permissions ----

ChannelPermissionModel::ChannelPermissionModel(QObject* parent) : QObject(parent) {}
ChannelPermissionModel::~ChannelPermissionModel() { *alive_ = false; }

// Serves both the permission page and the list page opened from it. An id passed in wins;
// otherwise the route decides, and showEveryone_ is taken from the permission route alone.
void ChannelPermissionModel::open(const QString& channelId) {
  channelId_ = channelId;
  if (channelId_.isEmpty()) {
    const auto* permission = findRoute<routes::ChannelPermissionRoute>();
    const auto* list = findRoute<routes::OverwriteItemsEditRoute>();
    router::Router* router = utils::rootRouter();
    // The list page is pushed above the permission page, so both routes can be found at once and
    // the top one tells which page is opening.
    const bool listOnTop = list && router && std::any_cast<routes::OverwriteItemsEditRoute>(
                                                   &router->configuration().back().match.route);
    if (listOnTop) {
      channelId_ = list->channelId;
    } else if (permission) {
      channelId_ = permission->channelId;
      showEveryone_ = permission->showEveryoneOrDefault();
    }
  }
  // The id may come from a route, so anything but digits is dropped here and ends as a channel
  // that is not found.
  if (!decimalId(channelId_)) channelId_.clear();
  subscriptions_.clear();
  const auto channel = storedChannel(channelId_);
  provider::Container* c = provider::Container::root();
  if (c && channel) {
    communityId_ = QString::fromStdString(channel->communityId);
    const std::string id = channel->channelId;
    // Three stores feed the page: the overwrites give the rows and the private switch, the
    // permission gives mayManage_, and the roles give names and colours. A change in one of them
    // rebuilds everything.
    subscriptions_.push_back(c->listen(bl::overwritesProvider(id), [this](const models::ChannelOverwrites*,
                                                                          const models::ChannelOverwrites&) {
      rebuild();
    }));
    subscriptions_.push_back(c->listen(bl::permissionProvider(bl::PermissionKey{id, channel->communityId}),
                                       [this](const uint64_t*, const uint64_t&) { rebuild(); }));
    subscriptions_.push_back(
        c->listen(bl::rolesProvider, [this](const bl::RolesMap*, const bl::RolesMap&) { rebuild(); }));
  }
  rebuild();
}

// Fills all fields afresh from the stores. Without a channel the lists are left empty and found_
// false, which openRow and remove check before they act.
void ChannelPermissionModel::rebuild() {
  provider::Container* c = provider::Container::root();
  const auto channel = storedChannel(channelId_);
  found_ = c && channel;
  roles_.clear();
  members_.clear();
  // Name listeners belong to the rows of one pass, so they go together with those rows.
  nameSubscriptions_.clear();
  if (!found_) {
    emit changed();
    return;
  }
  const std::string community = channel->communityId;
  const uint64_t bits = c->read(bl::permissionProvider(bl::PermissionKey{channel->channelId, community}));
  // This page asks for manageRoles, unlike the channel list and the settings form, which ask for
  // manageChannels.
  mayManage_ = bl::PermissionX::hasPermission(bl::Permission::manageRoles, bits);
  circle_ = channel->type == ChannelType::circle;
  const auto& overwrites = c->read(bl::overwritesProvider(channel->channelId));
  // Whether the channel is private is not stored as a flag but follows from the overwrite of
  // everyone.
  private_ = channelIsPrivate(everyoneOverwrite(overwrites, community, channel->channelId));
  const auto grouped = bl::OverwritesSelector::groupByType(overwrites);
  const auto sorted = bl::RolesSelector::forCommunitySorted(c->read(bl::rolesProvider), community);
  for (const auto& o : grouped.roles) {
    // The overwrite of everyone carries the community's own id and has a row of its own, so it is
    // left out of the role list.
    if (o.id == community) continue;
    // The rows keep the order of the overwrites. An overwrite whose role is not among the
    // community's roles gets no row.
    for (const auto& role : sorted.others)
      if (role->roleId == o.id)
        roles_ << QVariantMap{{QStringLiteral("id"), QString::fromStdString(role->roleId)},
                              {QStringLiteral("name"), QString::fromStdString(role->name)},
                              {QStringLiteral("color"), QColor::fromRgba(role->color.argb | 0xFF000000u).name()}};
  }
  for (const auto& o : grouped.users) {
    // The community is part of the key, so the name asked for is the one for this community. Until
    // it is known the row shows an empty name.
    const bl::UserDisplayNameKey key{o.id, true, std::nullopt, community};
    const bl::DisplayName name = c->read(bl::userDisplayNameProvider(key));
    members_ << QVariantMap{{QStringLiteral("id"), QString::fromStdString(o.id)},
                            {QStringLiteral("name"), name.value_or(QString())}};
    // A name fetched later fills its row.
    if (!name)
      nameSubscriptions_.push_back(c->listen(bl::userDisplayNameProvider(key),
                                             [this](const bl::DisplayName*, const bl::DisplayName& now) {
                                               // Queued and not called directly, because rebuild
                                               // clears nameSubscriptions_ and would destroy this
                                               // listener while it is still running. With this
                                               // object as context, Qt drops the call if the model
                                               // has gone by then.
                                               if (now) QMetaObject::invokeMethod(this, [this] { rebuild(); },
                                                                                  Qt::QueuedConnection);
                                             }));
  }
  emit changed();
}

// Changes view access on the current overwrite of everyone and sends the whole overwrite, so its
// other permissions stay as they were.
void ChannelPermissionModel::setPrivate(bool on) {
  provider::Container* c = provider::Container::root();
  const auto channel = storedChannel(channelId_);
  if (busy_ || !c || !channel || !mayManage_) return;
  const auto& overwrites = c->read(bl::overwritesProvider(channel->channelId));
  const auto next = withViewAccess(everyoneOverwrite(overwrites, channel->communityId, channel->channelId), on);
  busy_ = true;
  emit changed();
  auto task = saveOverwrite(c, next);
  detachedSave(QPointer<ChannelPermissionModel>(this), alive_, std::move(task),
               [](ChannelPermissionModel* self, bool ok) {
                 self->busy_ = false;
                 // Rebuilt after a refusal as well, so the switch returns to what the store holds.
                 self->rebuild();
                 emit self->switched(ok);
               });
}

// The row of everyone opens without the right to manage; the other rows need it. The overwrite of
// everyone is addressed by the community's id.
void ChannelPermissionModel::openRow(const QString& what, const QString& id, const QString& title) {
  router::Router* router = utils::rootRouter();
  if (!router || !found_) return;
  if (what == QLatin1String("everyone")) {
    routes::ChannelOverwriteRoute{channelId_, communityId_, l10n::tr().cpEveryone()}.push(*router);
    return;
  }
  if (!mayManage_) return;
  if (what == QLatin1String("role")) {
    routes::ChannelOverwriteRoute{channelId_, id, title}.push(*router);
  } else if (what == QLatin1String("addRole") || what == QLatin1String("addMember")) {
    // The ids already listed travel with the route, so the selection page can leave them out.
    QStringList held;
    for (const auto& row : what == QLatin1String("addRole") ? roles_ : members_)
      held << row.toMap().value(QStringLiteral("id")).toString();
    if (what == QLatin1String("addRole")) {
      routes::RoleSelectionRoute route{communityId_, channelId_};
      route.extra = held;
      route.push(*router);
    } else {
      routes::MemberSelectionRoute route{communityId_, channelId_};
      route.extra = held;
      route.push(*router);
    }
  } else if (what == QLatin1String("editList")) {
    routes::OverwriteItemsEditRoute{channelId_}.push(*router);
  }
}

void ChannelPermissionModel::remove(const QString& id, bool isUser) {
  provider::Container* c = provider::Container::root();
  // The community's own id is refused, since it names the overwrite of everyone, which can be
  // edited here but not removed.
  if (!c || !found_ || !mayManage_ || id.isEmpty() || id == communityId_) return;
  // The overwrite leaves the store after the service has deleted it, and that change rebuilds the
  // rows through the listener. If the request raises, neither the store nor the success toast is
  // reached.
  auto task = [](provider::Container* c, std::string channelId, std::string id, bool isUser) -> QCoro::Task<> {
    const api::ChannelApi api(dal::dio());
    co_await bl::toastErrorStatus(api.deleteOverwrite(channelId, id, isUser));
    c->notifier(bl::overwritesProvider(channelId)).deleteOverwrite(id);
    design::Toast::instance()->success(l10n::tr().cpDeleted());
  }(c, channelId_.toStdString(), id.toStdString(), isUser);
  detachedSave(QPointer<ChannelPermissionModel>(this), alive_, std::move(task),
               [](ChannelPermissionModel* self, bool ok) { emit self->removed(ok); });
}

// ---- member picker ----

ChannelMemberPicker::ChannelMemberPicker(QObject* parent) : QObject(parent) {}
ChannelMemberPicker::~ChannelMemberPicker() { *alive_ = false; }

// The members to leave out start from the ids that came with the route; recompute adds to them
// whenever the overwrites change.
void ChannelMemberPicker::open() {
  if (const auto* r = findRoute<routes::MemberSelectionRoute>()) {
    communityId_ = r->communityId;
    // An id that is not decimal becomes empty; then nothing is followed and pick does nothing.
    channelId_ = decimalId(r->channelId) ? r->channelId : QString();
    excluded_ = r->extra.value_or(QStringList());
  }
  subscriptions_.clear();
  if (provider::Container* c = provider::Container::root(); c && !channelId_.isEmpty())
    subscriptions_.push_back(c->listen(bl::overwritesProvider(channelId_.toStdString()),
                                       [this](const models::ChannelOverwrites*, const models::ChannelOverwrites&) {
                                         recompute();
                                       }));
  emit changed();
}

// Ids are added and not taken away, so a member whose overwrite is removed meanwhile stays left
// out until the next open. Those already in the list are not repeated.
void ChannelMemberPicker::recompute() {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  for (const auto& o : bl::OverwritesSelector::groupByType(c->read(bl::overwritesProvider(channelId_.toStdString()))).users)
    if (!excluded_.contains(QString::fromStdString(o.id))) excluded_ << QString::fromStdString(o.id);
  emit changed();
}

void ChannelMemberPicker::pick(const QString& userId, const QString& name) {
  provider::Container* c = provider::Container::root();
  if (busy_ || !c || channelId_.isEmpty() || userId.isEmpty()) return;
  const std::string channel = channelId_.toStdString();
  // In a private channel the new member's overwrite starts with viewChannel, or being added would
  // not let the member see it. In an open channel it starts with nothing set.
  const bool isPrivate =
      channelIsPrivate(everyoneOverwrite(c->read(bl::overwritesProvider(channel)), communityId_.toStdString(), channel));
  const models::ChannelOverwrite overwrite{isPrivate ? bl::PermissionX::viewChannel : 0, 0, true, userId.toStdString(),
                                           channel};
  busy_ = true;
  emit changed();
  // The overwrite is saved before its editor opens, so the editor starts from a stored member
  // overwrite and not from an empty one.
  detachedSave(QPointer<ChannelMemberPicker>(this), alive_, saveOverwrite(c, overwrite),
               [userId, name](ChannelMemberPicker* self, bool ok) {
                 self->busy_ = false;
                 emit self->changed();
                 // A refusal was told; the member stays offered and no editor opens.
                 if (!ok) return;
                 if (router::Router* r = utils::rootRouter())
                   routes::ChannelOverwriteRoute{self->channelId_, userId, name}.push(*r);
               });
}

// ---- overwrite editor ----

ChannelOverwriteEditor::ChannelOverwriteEditor(QObject* parent) : QObject(parent) {}
ChannelOverwriteEditor::~ChannelOverwriteEditor() { *alive_ = false; }

int ChannelOverwriteEditor::channelType() const {
  return static_cast<int>(channel_ ? channel_->type : ChannelType::unknown);
}

// The permissions offered depend on the channel's type; without a channel there are none. They go
// to QML as plain numbers, which stateOf and choose turn back into permissions.
QVariantList ChannelOverwriteEditor::groups() const {
  QVariantList out;
  if (!channel_) return out;
  for (const auto& g : overwriteGroups(channel_->type)) {
    QVariantList permissions;
    for (const auto p : g.permissions) permissions << static_cast<int>(p);
    out << QVariantMap{{QStringLiteral("title"), g.title}, {QStringLiteral("permissions"), permissions}};
  }
  return out;
}

// Returns the stored overwrite for id_, or one with no bits set when there is none. In that case
// isUser is false without having been looked up, so save works it out for itself.
models::ChannelOverwrite ChannelOverwriteEditor::current() const {
  provider::Container* c = provider::Container::root();
  const std::string channelId = channel_ ? channel_->channelId : std::string();
  if (c && channel_)
    if (const auto* o = c->read(bl::overwritesProvider(channelId)).find(id_)) return *o;
  return models::ChannelOverwrite{0, 0, false, id_, channelId};
}

void ChannelOverwriteEditor::open(const QString& channelId, const QString& id, const QString& title) {
  QString channel = channelId, who = id;
  title_ = title;
  if (channel.isEmpty())
    if (const auto* r = findRoute<routes::ChannelOverwriteRoute>()) {
      channel = r->channelId;
      who = r->id;
      title_ = r->title;
    }
  subscriptions_.clear();
  channel_ = decimalId(channel) ? storedChannel(channel) : nullptr;
  id_ = who.toStdString();
  // Three copies with separate jobs: working_ takes the user's choices, baseline_ is the value
  // those edits began from, and latest_ is the newest one seen in the store. They start equal.
  working_ = baseline_ = latest_ = current();
  if (provider::Container* c = provider::Container::root(); c && channel_) {
    subscriptions_.push_back(c->listen(bl::overwritesProvider(channel_->channelId), [this](
                                                                                        const models::ChannelOverwrites*,
                                                                                        const models::ChannelOverwrites&) {
      const auto next = current();
      // The provider reports changes to other overwrites of the channel too; those leave this one
      // equal and cause no redraw.
      if (next == latest_) return;
      latest_ = next;
      if (dirty()) return;  // the user's edits stay; reset adopts the newest
      // An editor without edits simply follows the store, so the next choice builds on the newest
      // value.
      working_ = baseline_ = next;
      bump();
    }));
  }
  // channelChanged is emitted here alone, when the channel may differ; a choice emits just
  // changed, through bump.
  emit channelChanged();
  bump();
}

int ChannelOverwriteEditor::stateOf(int permission) const {
  return static_cast<int>(overwriteState(working_, static_cast<bl::Permission>(permission)));
}

// States run from 0 to 2, and other numbers are refused before the cast. A choice that changes
// nothing ends here too, so revision_ rises only for a real change.
void ChannelOverwriteEditor::choose(int permission, int state) {
  if (!channel_ || state < 0 || state > 2) return;
  const auto next = withState(working_, static_cast<bl::Permission>(permission), static_cast<OverwriteState>(state));
  if (next == working_) return;
  working_ = next;
  bump();
}

// Goes to the newest stored value and not to the one the edits began from. Opened at A, edited to
// B while the store moved to C, the editor shows C.
void ChannelOverwriteEditor::reset() {
  working_ = baseline_ = latest_;
  bump();
}

// QML cannot track what a method call such as stateOf reads, so a rising revision gives bindings a
// value to depend on.
void ChannelOverwriteEditor::bump() {
  ++revision_;
  emit changed();
}

// leave is not acted on here; it comes back with the saved signal, so the page can decide once the
// outcome is known.
void ChannelOverwriteEditor::save(bool leave) {
  provider::Container* c = provider::Container::root();
  if (busy_ || !c || !channel_) return;
  // Whether the id is a member's follows from the community's roles, never from a stand-in overwrite.
  std::vector<std::string> roleIds;
  // The role of everyone comes apart from the others, so it is added separately; left out, its id
  // would be missing from the role ids that are checked.
  const auto sorted = bl::RolesSelector::forCommunitySorted(c->read(bl::rolesProvider), channel_->communityId);
  for (const auto& role : sorted.others) roleIds.push_back(role->roleId);
  if (sorted.everyone) roleIds.push_back(sorted.everyone->roleId);
  models::ChannelOverwrite sending = working_;
  sending.id = id_;
  sending.channelId = channel_->channelId;
  sending.isUser = overwriteIsUser(id_, channel_->communityId, roleIds);
  busy_ = true;
  emit changed();
  auto task = saveOverwrite(c, sending);
  detachedSave(QPointer<ChannelOverwriteEditor>(this), alive_, std::move(task),
               [sending, leave](ChannelOverwriteEditor* self, bool ok) {
                 self->busy_ = false;
                 // After success the three copies agree on what was sent. After a refusal they
                 // stay, so the user's choices are still there for another try.
                 if (ok) self->working_ = self->baseline_ = self->latest_ = sending;
                 // Needed after a refusal too, since busy_ has changed and the page has to hear of
                 // it before saved arrives.
                 self->bump();
                 emit self->saved(ok, leave);
               });
}

}  // namespace korvella::app::create_channel
