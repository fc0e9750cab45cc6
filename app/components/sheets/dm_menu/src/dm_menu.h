// The conversation menu: which entries a conversation offers (pin, read, hide, profile, friend, group
// management, reporting, leaving or disbanding, deletion) and what each does.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/qqml.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::dm_menu {

enum class DmMenuAction {
  favorite,
  markAsRead,
  hideChat,
  profile,
  addFriend,
  groupSettings,
  disbandGroup,
  reportGroup,
  exitGroup,
  deleteConversation,
  reportUser,
};

// What the menu reads once when it opens.
struct DmMenuFacts {
  std::optional<models::DmChannelStruct> dm;
  std::optional<models::UserStruct> partner;
  bool partnerIsFriend = false;
  std::string me;
  bool badgeEnabled = false;
};

struct DmMenuEntry {
  DmMenuAction action;
  QString label;
  bool enabled = true;
  bool danger = false;
  bool sectionStart = false;  // a divider before it
  bool operator==(const DmMenuEntry&) const = default;
};

struct DmMenu {
  std::vector<DmMenuEntry> entries;
  bool transferNote = false;  // the owner's note that leaving hands the group over
};

// The entries in order; none for a conversation that is gone or a one-to-one without its partner's record.
DmMenu dmMenu(const DmMenuFacts& facts);

// Whether a long press opens the sheet: not for an encrypted conversation still waiting for the key exchange.
bool dmMenuOpens(const models::DmChannelStruct& dm);

// Reads the facts of a conversation from the root container.
DmMenuFacts dmMenuFacts(const std::string& channelId);

// The right-click menus of the desktop rows: their entries and actions.
class DmMenuController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // [{label, action, enabled, danger, isDivider}]
  Q_INVOKABLE QVariantList entries(const QString& channelId) const;
  Q_INVOKABLE void run(const QString& channelId, int action);
  // The phone sheet's content: {group, name, userId, transferNote, sections: [[{label, action, enabled, danger,
  // closes}]]}; no sections when the sheet is empty.
  Q_INVOKABLE QVariantMap sheet(const QString& channelId) const;
  // The long-press sheet of a conversation row.
  Q_INVOKABLE void showDmMenu(const QString& channelId);
  // The desktop row menus: [{label, action, enabled, dangerous, trailing?, children?, isDivider}]; none while the
  // other person's record is still loading.
  Q_INVOKABLE QVariantList rowEntries(const QString& channelId) const;
  // Runs an entry the row's menu offers now; `value` is the burn timer's seconds for its sub-entries.
  Q_INVOKABLE void runRow(const QString& channelId, const QString& action, int value = 0);
};

// One entry of a desktop right-click menu as the design menu takes it, with its action key and, when checkable, a
// checkbox showing `checked`; a divider when `label` is null.
QVariantMap contextMenuRecord(const QString& label, const char* action, bool enabled, bool dangerous,
                              std::optional<bool> checked = std::nullopt);

// The person-related entries of a row run as the user menu runs them, which installs itself here.
using UserEntryRunner = std::function<void(const QString& userId, const QString& channelId, const QString& action)>;
UserEntryRunner& userEntryRunner();

// Asks to confirm, then deletes the conversation and its history.
void deleteDmMenuItemAction(const std::string& channelId);

}  // namespace korvella::dm_menu
