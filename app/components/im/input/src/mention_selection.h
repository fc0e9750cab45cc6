// The mention selection dialog: several members and roles ticked at once,
// inserted as one mention each after "Done". The ticks keep their order; the
// recent targets follow the ticks and are stored once, after "Done".
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>

#include "app/components/im/input/src/mention_candidates.h"
#include "provider/src/provider.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvella::im::mention {

struct Target {
  bool role = false;
  QString id;
  bool operator==(const Target&) const = default;
};

struct PickedUser {
  QString id, name;
  bool operator==(const PickedUser&) const = default;
};

struct Selection {
  std::vector<PickedUser> users;     // in the order ticked
  std::vector<QString> roleIds;      // in the order ticked; everyone is a role id too
  std::vector<Target> recentTargets;  // oldest first, each once

  bool hasUser(const QString& id) const;
  bool hasRole(const QString& id) const;
  void toggleUser(const PickedUser& user);
  // `saveRecent` false for the everyone row: it is never a recent target.
  void toggleRole(const QString& id, bool saveRecent);
  void addRecentTarget(const Target& target);
  void removeRecentTarget(bool role, const QString& id);
};

// What "Done" stores: the targets newest first; none in a direct message.
std::vector<Target> targetsToSave(const Selection& selection, Place place);

struct Insertion {
  QString shown, markup;
  bool operator==(const Insertion&) const = default;
};
// The users in the order ticked, then the roles whose name is known (others
// are skipped).
std::vector<Insertion> insertions(const Selection& selection,
                                  const std::function<std::optional<QString>(const QString& roleId)>& roleName);

// The everyone entry's role id: a community's everyone role, a group chat's
// own id for its owner or an admin, none elsewhere.
std::optional<QString> everyoneEntry(Place place, bool ownerOrAdmin, const std::vector<RoleHit>& roles,
                                     const QString& channelId);

enum class DialogRowType { title, roles, user };
struct Chip {
  QString id, name, color;
  bool selected = false;
  bool operator==(const Chip&) const = default;
};
struct DialogRow {
  DialogRowType type = DialogRowType::title;
  QString text;             // a title's text
  std::vector<Chip> chips;  // a row of role chips
  MemberHit user;
  bool recentChips = false;  // the recent chips follow the selection; the role group its own highlights
};
struct DialogInput {
  Place place = Place::none;
  QString search;                  // trimmed
  std::vector<RoleHit> roles;      // the channel's mentionable roles, everyone included
  std::vector<RecentHit> recent;   // newest first
  std::function<std::optional<MemberHit>(const QString& id)> loadedUser;
  std::vector<MemberHit> members;  // the first page
  const Selection* selection = nullptr;
  QSet<QString> highlighted;  // the role group's highlighted chips
};
// The list under the everyone row: recent targets (empty search only), the
// role group (communities), the members. Empty when no member matches.
std::vector<DialogRow> dialogRows(const DialogInput& input);

// The typed "@" and "#" lists keep 24 from the window's top edge and stay
// within 470 (members) or 486 (channels); the caret menu of the button has its
// own 360. `bottomInWindow` is the list's bottom edge in window coordinates.
double mentionListMaxHeight(bool channels, bool caretMenu, double bottomInWindow);

}  // namespace korvella::im::mention

namespace korvella::im {

class MentionSelectionModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  // The search field's text; the list follows it 300 ms after the last change.
  Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
  Q_PROPERTY(int debounceMs READ debounceMs WRITE setDebounceMs NOTIFY debounceMsChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
  Q_PROPERTY(bool noMembers READ noMembers NOTIFY stateChanged)
  Q_PROPERTY(bool everyoneShown READ everyoneShown NOTIFY stateChanged)
  Q_PROPERTY(bool everyoneTicked READ everyoneTicked NOTIFY selectionChanged)
  Q_PROPERTY(int ticked READ ticked NOTIFY selectionChanged)
  Q_PROPERTY(int count READ count NOTIFY stateChanged)
  // Member searches answered (for tests).
  Q_PROPERTY(int answers READ answers NOTIFY stateChanged)

 public:
  enum Roles { TypeRole = Qt::UserRole + 1, TextRole, ChipsRole, IdRole, NameRole, SecondRole, TickedRole };

  explicit MentionSelectionModel(QObject* parent = nullptr);
  ~MentionSelectionModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString search() const { return search_; }
  void setSearch(const QString& text);
  int debounceMs() const { return debounce_.interval(); }
  void setDebounceMs(int ms) {
    debounce_.setInterval(ms);
    emit debounceMsChanged();
  }
  bool loading() const { return loading_; }
  bool noMembers() const { return !loading_ && answered_ && members_.empty(); }
  bool everyoneShown() const { return everyone_.has_value(); }
  bool everyoneTicked() const { return everyone_ && selection_.hasRole(*everyone_); }
  int ticked() const { return int(selection_.users.size() + selection_.roleIds.size()); }
  int count() const { return int(rows_.size()); }
  int answers() const { return answers_; }

  Q_INVOKABLE void toggleUser(int row);
  Q_INVOKABLE void toggleChip(int row, int chip);
  Q_INVOKABLE void toggleEveryone();
  // The mentions to insert, [{shown, markup}], in order; stores the recent targets.
  Q_INVOKABLE QVariantList done();
  // Starts afresh for the channel: no ticks, empty search, the first search at once.
  Q_INVOKABLE void reset();

 signals:
  void channelIdChanged();
  void searchChanged();
  void debounceMsChanged();
  void stateChanged();
  void selectionChanged();

 private:
  void fire();
  void load();
  void readRoles();
  void rebuild();

  QString channelId_, search_, applied_;
  mention::Selection selection_;
  std::vector<mention::RoleHit> roles_;
  std::vector<mention::MemberHit> members_;
  std::vector<mention::DialogRow> rows_;
  QSet<QString> highlighted_;
  std::optional<QString> everyone_;
  bool loading_ = false, answered_ = false;
  int sequence_ = 0, answers_ = 0;
  QTimer debounce_;
  provider::Subscription recentWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::im
