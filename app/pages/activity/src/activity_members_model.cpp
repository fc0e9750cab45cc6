/*
 * Keeps a Qt list model in step with one provider that is looked up by channel id, activity id and
 * member type. A setter that changes the key calls `rewatch`, which drops the old subscription and
 * state and listens under the new key; values read or pushed then go through `take`, the only
 * place that changes the rows. `loadMore` and `refresh` change no row themselves: they act on the
 * provider, and the outcome comes back through the listener.
 */
#include "app/pages/activity/src/activity_members_model.h"

#include <algorithm>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::activity {

using bl::activityMembersProvider;
using models::ActivityMemberType;

ActivityMembersModel::ActivityMembersModel(QObject* parent) : QAbstractListModel(parent) {}

ActivityMembersModel::~ActivityMembersModel() = default;

void ActivityMembersModel::setChannelId(const QString& id) {
  if (id.toStdString() == key_.channelId) return;
  key_.channelId = id.toStdString();
  // The switch comes before the signal, so bindings that react to `keyChanged` already read the
  // state of the new key.
  rewatch();
  emit keyChanged();
}

void ActivityMembersModel::setActivityId(const QString& id) {
  if (id.toStdString() == key_.activityId) return;
  key_.activityId = id.toStdString();
  rewatch();
  emit keyChanged();
}

QString ActivityMembersModel::memberType() const {
  return key_.memberType == ActivityMemberType::attendee ? QStringLiteral("attendee") : QStringLiteral("subscriber");
}

void ActivityMembersModel::setMemberType(const QString& type) {
  // Any text but "attendee" counts as subscriber.
  const auto next = type == QLatin1String("attendee") ? ActivityMemberType::attendee : ActivityMemberType::subscriber;
  if (next == key_.memberType) return;
  key_.memberType = next;
  rewatch();
  emit keyChanged();
}

void ActivityMembersModel::rewatch() {
  sub_ = {};
  state_.reset();
  loading_ = failed_ = false;
  auto* root = provider::Container::root();
  if (!root || key_.channelId.empty() || key_.activityId.empty()) {
    // Until both ids are set there is nothing to ask for. The loading value empties the rows and
    // makes `phase` answer "loading", so the properties may be set one by one in any order.
    take(Value::loading());
    return;
  }
  sub_ = root->listen(activityMembersProvider(key_), [this](const auto*, const Value& v) { take(v); });
  take(root->read(activityMembersProvider(key_)));
}

void ActivityMembersModel::take(const Value& value) {
  state_ = value.valueOrNull();
  loading_ = value.isLoading();
  failed_ = value.hasError();
  const std::vector<models::ActivityMember> next = state_ ? state_->data.list : std::vector<models::ActivityMember>{};
  // Pages only grow the list; a refresh or a shorter list is told as a reset.
  const bool grows = next.size() >= rows_.size() && std::equal(rows_.begin(), rows_.end(), next.begin());
  // Rows [A, B] and a new list [A, B, C, D] insert rows 2 to 3; an equal list touches no row,
  // while [A] or [A, X] resets. The size test must come before `std::equal`, which reads as many
  // items of `next` as there are rows.
  if (grows && next.size() > rows_.size()) {
    beginInsertRows({}, int(rows_.size()), int(next.size()) - 1);
    rows_ = next;
    endInsertRows();
  } else if (!grows) {
    beginResetModel();
    rows_ = next;
    endResetModel();
  }
  // Sent even when the rows are the same, as the loading and error flags may have changed alone.
  emit stateChanged();
}

QString ActivityMembersModel::phase() const {
  // Loaded data wins over an error, so "error" shows only while there is no state at all.
  if (state_) return QStringLiteral("shown");
  return failed_ ? QStringLiteral("error") : QStringLiteral("loading");
}

QString ActivityMembersModel::countText() const {
  const int64_t n = state_ && state_->data.total ? *state_->data.total : int64_t(rows_.size());
  const QString count = QString::number(n);
  return key_.memberType == ActivityMemberType::attendee ? l10n::tr().activityParticipantsCount(count)
                                                         : l10n::tr().activitySubscribersCount(count);
}

QString ActivityMembersModel::emptyTitle() const {
  return key_.memberType == ActivityMemberType::attendee ? l10n::tr().activityNoParticipants()
                                                         : l10n::tr().activityNoSubscribers();
}

QString ActivityMembersModel::emptyText() const {
  return key_.memberType == ActivityMemberType::attendee ? l10n::tr().activityNoParticipantsHint()
                                                         : l10n::tr().activityNoSubscribersHint();
}

void ActivityMembersModel::loadMore() {
  auto* root = provider::Container::root();
  if (!root || !state_ || !state_->data.after || state_->isLoadingMore) return;
  // The lambda captures nothing and takes the key by value: parameters live in the coroutine's
  // frame, while captures would die with the lambda at the end of this statement. It does not
  // touch `this`, so the model may change its key or go away while the page loads.
  [](provider::Container* root, bl::ActivityMembersKey key) -> QCoro::Task<> {
    auto keep = root->listen(activityMembersProvider(key), [](const auto*, const auto&) {});
    try {
      co_await root->notifier(activityMembersProvider(key)).loadMore();
    } catch (...) {
      // The failed page shows "Reload"; the members loaded stay.
    }
  }(root, key_);
}

void ActivityMembersModel::refresh() {
  if (auto* root = provider::Container::root(); root && !key_.channelId.empty() && !key_.activityId.empty())
    root->invalidate(activityMembersProvider(key_));
}

int ActivityMembersModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant ActivityMembersModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const auto& m = rows_[size_t(index.row())];
  switch (role) {
    case UserIdRole:
      return QString::fromStdString(m.userId);
    case NicknameRole:
      return QString::fromStdString(m.nickname.empty() ? m.userId : m.nickname);
    case AvatarRole:
      return QString::fromStdString(m.avatar);
  }
  return {};
}

QHash<int, QByteArray> ActivityMembersModel::roleNames() const {
  return {{UserIdRole, "userId"}, {NicknameRole, "nickname"}, {AvatarRole, "avatar"}};
}

}  // namespace korvella::activity
