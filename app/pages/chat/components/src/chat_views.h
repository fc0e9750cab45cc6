// Shared views of the chat pages: where a group's picture draws its member avatars, and the one-button notice
// that tells why a group chat cannot be joined.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/components/dialogs/src/dialog_host.h"

namespace korvella::chat {

// What a group's round picture shows.
enum class GroupIconKind {
  picture,  // the uploaded group picture
  empty,    // the bare circle
  single,   // the orange circle with the group symbol
  mosaic,   // member avatars placed on the circle
};

struct GroupIconAvatar {
  std::string userId;
  double left = 0;
  double top = 0;
  double diameter = 0;
  bool ringed = false;  // framed so that it stands apart from the avatar under it
  bool operator==(const GroupIconAvatar&) const = default;
};

struct GroupIconLayout {
  GroupIconKind kind = GroupIconKind::empty;
  std::vector<GroupIconAvatar> avatars;  // in drawing order: later ones lie over earlier ones
};

// The picture of a group of diameter `size`: the uploaded address when not empty, else up to four of the
// server's mosaic members in their order.
GroupIconLayout groupChatIconLayout(double size, const std::optional<std::string>& icon,
                                    const std::optional<std::vector<std::string>>& avatarMembers);

// The notice dialog: the title, the message below it when not empty, and one "I Got It" button. Only the
// button closes it, with true.
std::shared_ptr<router::PendingPush> showGroupChatInfoDialog(const QString& message, const QString& title,
                                                             router::Router* router = nullptr);

class ChatViews : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // {kind: "picture" | "empty" | "single" | "mosaic", avatars: [{userId, left, top, diameter, ringed}]}
  Q_INVOKABLE QVariantMap groupChatIconLayout(double size, const QString& icon, const QStringList& avatarMembers) const;
  Q_INVOKABLE korvella::components::DialogResult* showGroupChatInfoDialog(const QString& message,
                                                                          const QString& title) const;
  // The profile sheet of a member row, for the channel the list belongs to. The profile sheet installs how it
  // opens; until then the plain profile opener serves.
  Q_INVOKABLE void showUserInfoSheet(const QString& userId, const QString& channelId) const;
  using UserInfoSheet = std::function<void(const QString& userId, const QString& channelId)>;
  static void installUserInfoSheet(UserInfoSheet open);
};

}  // namespace korvella::chat
