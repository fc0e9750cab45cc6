/*
 * Lists the commands of one bot that the viewer may use in the current place, and opens a chosen
 * one. A change of community, channel or bot goes through watch(), which forgets the old state and
 * listens to the bot's profile and to the permission bits. The listeners store what arrives and
 * call rebuild(), which filters the profile's commands and replaces the rows. The rows thus follow
 * from the last stored profile, bits and joined flag, whatever order those arrive in.
 */
#include "app/components/im/input/components/bot_commands_section.h"

#include "app/components/im/input/components/command_sheet.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/bot_profile.h"
#include "business_layer/src/providers/community/permission_calculator.h"

namespace korvella::im::bot_commands_section {

bool commandVisible(const models::BotCommand& command, bool inCommunity, bool joined, bool isManager) {
  // Tested before the level, so a commonly command with the administrators level is shown to an
  // ordinary member too.
  if (command.displayMode == models::BotCommandDisplayMode::commonly) return true;
  switch (command.visibleLevel) {
    case models::BotCommandScope::all:
      return true;
    case models::BotCommandScope::administrators:
      return inCommunity && joined && isManager;
    case models::BotCommandScope::directMessage:
      return !inCommunity;
    default:
      return false;
  }
}

std::vector<models::BotCommand> visibleCommands(const std::optional<models::BotProfile>& profile, bool inCommunity,
                                                bool joined, bool isManager) {
  std::vector<models::BotCommand> out;
  // A profile that carries no command list gives an empty result, just as an absent profile does.
  if (!profile || profile->status != models::BotStatus::normal || !profile->commands) return out;
  for (const auto& c : *profile->commands)
    if (commandVisible(c, inCommunity, joined, isManager)) out.push_back(c);
  return out;
}

bool usable(const models::BotCommand& command, bool hasChannel) {
  return hasChannel || command.type != models::BotCommandType::slash;
}

}  // namespace korvella::im::bot_commands_section

namespace korvella::im {

namespace {
// Blank text counts as no id, so a string of spaces gives nullopt; other text is passed on as it
// stands, untrimmed.
std::optional<std::string> optionalText(const QString& s) {
  return s.trimmed().isEmpty() ? std::nullopt : std::optional<std::string>(s.toStdString());
}
}  // namespace

BotCommandsSectionModel::BotCommandsSectionModel(QObject* parent) : QAbstractListModel(parent) {}

void BotCommandsSectionModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit keyChanged();
  watch();
}

void BotCommandsSectionModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit keyChanged();
  watch();
}

void BotCommandsSectionModel::setBotId(const QString& id) {
  if (id == botId_) return;
  botId_ = id;
  emit keyChanged();
  watch();
}

void BotCommandsSectionModel::setJoined(bool joined) {
  if (joined == joined_) return;
  joined_ = joined;
  emit keyChanged();
  // The joined flag is no part of a subscription's key, so filtering the stored profile again is
  // enough.
  rebuild();
}

void BotCommandsSectionModel::watch() {
  subscriptions_.clear();
  profile_.reset();
  // Zero bits grant nothing, so the rows stay empty until the new permissions arrive, and the
  // former channel's rights do not carry over.
  communityBits_ = channelBits_ = 0;
  auto* root = provider::Container::root();
  if (root && !botId_.isEmpty()) {
    const auto community = optionalText(communityId_);
    subscriptions_.push_back(root->listen(
        bl::botProfileProvider(botId_.toStdString()),
        [this](const auto*, const auto& next) {
          // A reload keeps the last profile; a failure without one shows nothing.
          if (!next.hasValue()) return;
          profile_ = *next.valueOrNull();
          rebuild();
        },
        true));
    subscriptions_.push_back(root->listen(
        bl::permissionProvider(bl::PermissionKey{std::nullopt, community}),
        [this](const auto*, const uint64_t& bits) {
          communityBits_ = bits;
          rebuild();
        },
        true));
    // The community's bits are watched above even when a channel is set, because rebuild() reads
    // the manager right from them.
    if (const auto channel = optionalText(channelId_))
      subscriptions_.push_back(root->listen(
          bl::permissionProvider(bl::PermissionKey{channel, community}),
          [this](const auto*, const uint64_t& bits) {
            channelBits_ = bits;
            rebuild();
          },
          true));
  }
  rebuild();
}

void BotCommandsSectionModel::rebuild() {
  const bool hasChannel = !channelId_.trimmed().isEmpty();
  // With a channel its own bits decide: a right to use commands that the community grants but the
  // channel lacks leaves the list empty.
  const uint64_t useBits = hasChannel ? channelBits_ : communityBits_;
  const bool mayUse = (useBits & bl::PermissionX::useApplicationCommands) != 0;
  const bool manager = (communityBits_ & bl::PermissionX::manageCommunity) != 0;
  auto next = mayUse ? bot_commands_section::visibleCommands(profile_, !communityId_.trimmed().isEmpty(), joined_,
                                                             manager)
                     : std::vector<models::BotCommand>{};
  beginResetModel();
  // The swap must stay between the begin and end calls, or attached views would keep indexes into
  // the old rows.
  commands_ = std::move(next);
  endResetModel();
  emit commandsChanged();
}

QVariant BotCommandsSectionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& c = commands_[size_t(index.row())];
  switch (role) {
    case NameRole:
      return QString::fromStdString(c.name);
    case OpensRole:
      return bot_commands_section::usable(c, !channelId_.trimmed().isEmpty());
    default:
      return {};
  }
}

QHash<int, QByteArray> BotCommandsSectionModel::roleNames() const {
  return {{NameRole, "name"}, {OpensRole, "opens"}};
}

void BotCommandsSectionModel::open(int index) {
  if (index < 0 || index >= count()) return;
  // A copy stays valid if a rebuild() replaces commands_ while the command is being opened.
  const models::BotCommand command = commands_[size_t(index)];
  if (!bot_commands_section::usable(command, !channelId_.trimmed().isEmpty())) return;
  toOpenCommand(command, channelId_, optionalText(communityId_));
}

}  // namespace korvella::im
