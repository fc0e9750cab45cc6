// What the "@" and "#" pickers list while a trigger is typed, how the keys
// move through it, and the member search behind it: the first search at once,
// then 300 ms after the last change; only the latest search started is
// applied; a failed one keeps the rows.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include "provider/src/provider.h"

#include <memory>
#include <optional>
#include <vector>

namespace korvella::im::mention {

enum class RowType { everyone, title, role, user, channel };

struct Row {
  RowType type = RowType::title;
  QString id;      // user, role or channel id
  QString name;    // the title's text, the user's display name, the role's or channel's name
  QString second;  // the user's second label ("" when hidden)
  QString avatar;
  QString color;  // a role's colour, "#rrggbb" or ""
  bool operator==(const Row&) const = default;
};

enum class Place { none, community, group, direct };

struct MemberHit {
  QString id, nickname, username, avatar;
  bool bot = false;
  bool hideSecond = false;  // a private community's stranger
};
struct RoleHit {
  QString id, name, color;
  bool everyone = false;
  bool mentionable = false;
};
struct RecentHit {
  bool role = false;
  QString id;
};

struct RowsInput {
  Place place = Place::none;
  QString search;
  QString everyoneWord;  // the localised "everyone"
  bool ownerOrAdmin = false;
  std::vector<MemberHit> members;  // server order
  std::vector<RoleHit> roles;      // the channel's mentionable roles
  std::vector<RecentHit> recent;   // newest first
  // The loaded record of a recent user, none when not loaded.
  std::function<std::optional<MemberHit>(const QString& id)> loadedUser;
};
std::vector<Row> memberRows(const RowsInput& input);
// The second label of a member: "Name#user" for a bot, else the user name.
QString secondLabel(const MemberHit& user);

// The first row that is not a title; 0 when there is none.
int firstSelectable(const std::vector<Row>& rows);

struct KeyOutcome {
  bool consumed = false;
  int selected = 0;
  int pick = -1;  // the row Enter chose
  bool operator==(const KeyOutcome&) const = default;
};
// Up, Down and Enter over the rows, without wrapping. With no rows the keys
// reach the field, unless `consumeWhenEmpty` (the channel list).
KeyOutcome onKey(const std::vector<Row>& rows, int selected, int key, bool consumeWhenEmpty);

inline constexpr int kRowHeight = 42;
inline constexpr int kMemberListMax = 11 * kRowHeight + 8;    // 470
inline constexpr int kChannelListMax = 11 * kRowHeight + 24;  // 486
inline constexpr int kCaretMenuMax = 360;

}  // namespace korvella::im::mention

namespace korvella::im {

class MentionCandidates : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  // "@" or "#" while a trigger is active, "" otherwise.
  Q_PROPERTY(QString trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
  Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
  Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(int rowHeight READ rowHeight CONSTANT)
  // Member searches started (for tests and the benchmark).
  Q_PROPERTY(int searches READ searches NOTIFY countChanged)
  Q_PROPERTY(int debounceMs READ debounceMs WRITE setDebounceMs NOTIFY debounceMsChanged)

 public:
  enum Roles { TypeRole = Qt::UserRole + 1, IdRole, NameRole, SecondRole, AvatarRole, ColorRole, SelectableRole };

  explicit MentionCandidates(QObject* parent = nullptr);
  ~MentionCandidates() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString trigger() const { return trigger_; }
  void setTrigger(const QString& trigger);
  QString search() const { return search_; }
  void setSearch(const QString& search);
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  int count() const { return int(rows_.size()); }
  int rowHeight() const { return mention::kRowHeight; }
  int searches() const { return sequence_; }
  int debounceMs() const { return debounce_.interval(); }
  void setDebounceMs(int ms) {
    debounce_.setInterval(ms);
    emit debounceMsChanged();
  }

  // True when the key was the list's (Up, Down, Enter).
  Q_INVOKABLE bool handleKey(int key);
  // The row's choice: `picked` with what goes into the field; users and
  // roles become recent targets (not in direct messages).
  Q_INVOKABLE void choose(int index);

 signals:
  void channelIdChanged();
  void triggerChanged();
  void searchChanged();
  void selectedIndexChanged();
  void countChanged();
  void debounceMsChanged();
  // shown: "@Name" / "#name"; focus: the field asks for the focus after it.
  void picked(const QString& shown, const QString& markup, bool focus);

 private:
  void startSearch();
  void rebuildChannels();
  void apply(std::vector<mention::Row> rows);
  void remember(bool role, const QString& id);
  void pick(const QString& shown, const QString& markup, bool focus);

  QString channelId_, trigger_, search_;
  std::vector<mention::Row> rows_;
  int selected_ = 0;
  int sequence_ = 0;
  QTimer debounce_;
  provider::Subscription recentWatch_;  // keeps the recent targets loaded while "@" is open
  std::optional<mention::RowsInput> answered_;  // the last answer's input, redrawn when the recent targets change
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::im
