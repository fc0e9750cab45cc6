/*
 * Backs two views of a channel's bot commands: the list already set on it, and the form that adds
 * more. The list model takes its ids from a route, listens to the community's quick commands and
 * shows those of one channel. The form waits for both ids, then loads bots and their commands
 * through a CommandAddState that is replaced whenever an id changes. Both hold a subscription to
 * one shared selection, which decides what is ticked. Work that continues after a wait checks a
 * shared alive flag before touching its model.
 */
#include "app/pages/community/command_management/command_management.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <exception>

#include "app/pages/robot/providers/command_management.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/channel/bot_commands.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/router.h"

namespace korvella::app::command_management {

namespace {
QString text(const std::string& s) { return QString::fromStdString(s); }
robot::CommandManagement& selection() {
  return provider::Container::root()->notifier(robot::commandManagementProvider);
}
// Keeps the shared selection alive while a view shows it.
provider::Subscription watchSelection(std::function<void()> changed) {
  // Without a root container the result is an empty subscription, so callers can assign it
  // unchecked. An empty callback is allowed as well: the list model passes one because it only
  // needs the subscription held.
  auto* root = provider::Container::root();
  if (!root) return {};
  return root->listen(robot::commandManagementProvider,
                      [changed = std::move(changed)](const auto*, const auto&) { if (changed) changed(); });
}
}  // namespace

// ---- the list set on the channel

CommandManagementModel::CommandManagementModel(QObject* parent) : QAbstractListModel(parent) {}
// Running coroutines hold their own copy of this shared flag, so they can still read it after the
// model is gone.
CommandManagementModel::~CommandManagementModel() { *alive_ = false; }

// An empty location means the router's current one. For example, "/x?community-id=7&channel-id=9"
// leads to open("7", "9"); a missing parameter yields an empty id.
void CommandManagementModel::openLocation(const QString& location) {
  router::Router* router = utils::rootRouter();
  const QUrlQuery q(QUrl(location.isEmpty() && router ? router->currentLocation() : location));
  open(q.queryItemValue(QStringLiteral("community-id"), QUrl::FullyDecoded),
       q.queryItemValue(QStringLiteral("channel-id"), QUrl::FullyDecoded));
}

void CommandManagementModel::open(const QString& communityId, const QString& channelId) {
  if (communityId == communityId_ && channelId == channelId_) return;
  communityId_ = communityId;
  channelId_ = channelId;
  emit idsChanged();
  // The old callback carries the previous channel's id, so it is dropped before the early return
  // below; otherwise it would go on filling the list for that channel.
  watch_ = {};
  auto* root = provider::Container::root();
  if (!root || communityId.isEmpty() || channelId.isEmpty()) return;
  selectionWatch_ = watchSelection({});
  setStatus(QStringLiteral("loading"));
  const std::string channel = channelId.toStdString();
  watch_ = root->listen(
      bl::quickCommandProvider(communityId.toStdString()),
      [this, channel](const auto*, const auto& next) {
        // A state with neither value nor error changes nothing, so the status stays "loading"
        // until the first result. A failure empties the rows before reporting "failed", so old
        // commands are not shown beside it.
        if (next.hasValue()) {
          show(bl::QuickCommandSelector::channelOf(*next.valueOrNull(), channel));
          setStatus(QStringLiteral("ready"));
        } else if (next.hasError()) {
          show({});
          setStatus(QStringLiteral("failed"));
        }
      },
      true);
}

void CommandManagementModel::setStatus(const QString& s) {
  if (s == status_) return;
  status_ = s;
  emit statusChanged();
}

void CommandManagementModel::show(std::vector<models::BotCommand> next) {
  // A reset makes views rebuild their rows, so an equal list is left alone.
  if (next == commands_) return;
  beginResetModel();  // at most 20 rows
  commands_ = std::move(next);
  endResetModel();
  emit countChanged();
}

void CommandManagementModel::remove(const QString& commandId) {
  if (busy_) return;
  removeCommand(commandId.toStdString());
}

// Runs one removal at a time: a second call while busy returns false at once. It does not edit the
// rows itself; they change through show() when the watched provider delivers a new list. The id is
// taken by value because the coroutine outlives the caller's argument. Failures are caught and
// give false, and only a business error's message reaches the user.
QCoro::Task<bool> CommandManagementModel::removeCommand(std::string commandId) {
  if (busy_) co_return false;
  auto alive = alive_;
  busy_ = true;
  emit busyChanged();
  bool ok = false;
  try {
    ok = co_await selection().modifyCommands(communityId_.toStdString(), channelId_.toStdString(), commandId);
    if (ok)
      if (auto* t = design::Toast::instance()) t->success(l10n::tr().qcDeleted());
  } catch (const dal::HttpBusinessError& e) {
    log::error(std::string("modifyCommands error: ") + e.what());
    // The service's refusal is told; the row stays.
    if (auto* t = design::Toast::instance()) t->error(e.message);
  } catch (const std::exception& e) {
    log::error(std::string("modifyCommands error: ") + e.what());
  }
  // The model may have been destroyed during the wait, so no member is touched before this check.
  if (!*alive) co_return ok;
  busy_ = false;
  emit busyChanged();
  co_return ok;
}

QVariant CommandManagementModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& c = commands_[size_t(index.row())];
  switch (role) {
    case CommandIdRole: return text(c.commandId);
    case NameRole: return text(c.name);
    case IconRole: return text(c.icon.value_or(std::string()));
    default: return {};
  }
}

QHash<int, QByteArray> CommandManagementModel::roleNames() const {
  return {{CommandIdRole, "commandId"}, {NameRole, "name"}, {IconRole, "icon"}};
}

// ---- the adding form

CommandAddModel::CommandAddModel(QObject* parent) : QObject(parent) {
  // Every change re-examines the bots, but botsChanged goes out separately, so ticking a command
  // does not disturb the bot list.
  connect(this, &CommandAddModel::changed, this, &CommandAddModel::refreshBots);
}
CommandAddModel::~CommandAddModel() {
  *alive_ = false;
  if (state_) state_->disposeCommandAddState();
}

void CommandAddModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  start();
}

void CommandAddModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  start();
}

// Both id setters end here, and the first call returns because the other id is still empty. Once
// both are set, changing either one disposes of the old state and loads afresh.
void CommandAddModel::start() {
  if (communityId_.isEmpty() || channelId_.isEmpty() || !provider::Container::root()) return;
  if (state_) state_->disposeCommandAddState();
  state_ = std::make_unique<mixins::CommandAddState>(communityId_.toStdString(), channelId_.toStdString(),
                                                     [this] { emit changed(); });
  // Ticks are read from the shared selection in commands(), so a change there must also emit
  // changed(), or the view would show old ticks.
  selectionWatch_ = watchSelection([this] { emit changed(); });
  load(0, true);
}

// The first load asks for the bots; later ones ask for the commands of the bot at index. Each
// attempt clears the previous failure.
QCoro::Task<> CommandAddModel::load(size_t index, bool first) {
  auto alive = alive_;
  auto* state = state_.get();
  failed_ = false;
  try {
    if (first) co_await state->queryBotData();
    else co_await state->queryBotCommandData(index, false);
  } catch (const std::exception& e) {
    // A failure that arrives after the model was destroyed or start() built another state is
    // dropped, so it cannot mark the new state as failed.
    if (!*alive || state != state_.get()) co_return;
    log::warning(std::string("queryCommandList error: ") + e.what());
    // Only a failure of the bot still selected is shown; nothing is cached, so a retry asks again.
    if (state->chosenBot == index) failed_ = true;
    state->botsLoading = state->commandsLoading = false;
  }
  if (*alive) emit changed();
}

void CommandAddModel::chooseBot(int index) {
  if (!state_ || index < 0 || size_t(index) >= state_->bots.size()) return;
  load(size_t(index), false);
}

void CommandAddModel::toggle(int index) {
  if (!state_ || index < 0 || size_t(index) >= state_->commands.size()) return;
  state_->toggleCommand(state_->commands[size_t(index)]);
}

void CommandAddModel::save() {
  if (!state_) return;
  // The lambda captures nothing and gets its values as parameters, which are copied into the
  // coroutine. Captures would vanish with the temporary lambda at the first suspension.
  [](CommandAddModel* self, mixins::CommandAddState* state, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    const bool ok = co_await state->saveCommand();
    if (ok && *alive) emit self->saved();
  }(this, state_.get(), alive_);
}

void CommandAddModel::refreshBots() {
  QVariantList out;
  if (state_)
    for (const auto& b : state_->bots)
      out.push_back(QVariantMap{{QStringLiteral("name"), text(b.name)}, {QStringLiteral("icon"), text(b.icon)}});
  if (out == bots_) return;
  bots_ = std::move(out);
  emit botsChanged();
}

QVariantList CommandAddModel::commands() const {
  QVariantList out;
  if (!state_) return out;
  auto* root = provider::Container::root();
  // Without a root container there is no selection to consult, and every command is listed as not
  // ticked.
  const auto* sel = root ? &root->read(robot::commandManagementProvider).selection : nullptr;
  for (const auto& c : state_->commands)
    out.push_back(QVariantMap{{QStringLiteral("commandId"), text(c.command.commandId)},
                              {QStringLiteral("name"), text(c.command.name)},
                              {QStringLiteral("description"), text(c.command.description.value_or(std::string()))},
                              {QStringLiteral("ticked"), sel && sel->contains(c.command.commandId)}});
  return out;
}

}  // namespace korvella::app::command_management
