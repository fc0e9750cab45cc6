/*
 * Feeds the pinned messages of one conversation to QML as a flat list model and unpins them on
 * request. Setting the channel id looks up the cleared-history id and then subscribes to the
 * channel's pins. Each value that arrives goes through the sort and replaces all rows in one model
 * reset. Unpinning and reloading leave the rows alone and act on the service or the provider. A
 * separate small object turns a global event into a signal for QML.
 */
#include "app/components/im/chat_pin_list/pin_list.h"

#include <algorithm>

#include "app/components/im/message_menu/menu_actions.h"
#include "app/components/im/src/im_rows.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/channel/chat_pin.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/store_links.h"
#include "kvl_design/src/components/button/pending.h"
#include "app/mixins/pin_mixin.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::im {

namespace {
int64_t pinOrder(const models::MessageStruct& m) {
  // The id is text but ranks as a number: "10" gives 10 and sorts ahead of "9". Text that doesn't
  // parse ranks 0, like a missing id.
  if (!m.pinListId) return 0;
  bool ok = false;
  const qint64 v = QString::fromStdString(*m.pinListId).toLongLong(&ok);
  return ok ? v : 0;
}
}  // namespace

std::vector<models::MessagePtr> sortedPins(std::vector<models::MessagePtr> pins) {
  // Nulls go first, since the comparator and later data() dereference every entry. The stable sort
  // keeps pins of equal rank in their incoming order.
  std::erase(pins, nullptr);
  std::stable_sort(pins.begin(), pins.end(), [](const auto& a, const auto& b) { return pinOrder(*a) > pinOrder(*b); });
  return pins;
}

bool isStalePin(const models::MessageStruct& m, std::optional<int64_t> clearHistoryMessageId) {
  // Strictly greater: with history cleared at 500, message 499 is stale and 500 is not. Without a
  // cleared id nothing is stale.
  return clearHistoryMessageId && *clearHistoryMessageId > m.messageId;
}

PinListModel::PinListModel(QObject* parent) : QAbstractListModel(parent) {}

PinListModel::~PinListModel() = default;

int PinListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant PinListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const auto& m = rows_[size_t(index.row())];
  switch (role) {
    case MessageRole: return QVariant::fromValue(ImMessage(m));
    // Passed as text because a QML number is a double, exact only up to 2^53.
    case MessageIdRole: return QString::number(m->messageId);
    case StaleRole: return isStalePin(*m, clearHistoryMessageId_);
    default: return {};
  }
}

QHash<int, QByteArray> PinListModel::roleNames() const {
  return {{MessageRole, "message"}, {MessageIdRole, "messageId"}, {StaleRole, "stale"}};
}

void PinListModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  // Read once for the list's lifetime: clearing the history later fades nothing until it is built anew.
  const auto dm = bl::dmChannelOf(id.toStdString());
  // Set before watch(), so rows that arrive through the listener are judged against this channel's
  // id.
  clearHistoryMessageId_ = dm ? dm->clearHistoryMessageId : std::nullopt;
  watch();
}

void PinListModel::watch() {
  // Dropped ahead of the early return, so an empty channel id leaves no earlier subscription
  // behind.
  watch_ = {};
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  watch_ = root->listen(
      bl::sortedPinListProvider(channelId_.toStdString()),
      [this](const auto*, const auto& next) {
        // Loading, or failed without a value: the spinner stays.
        if (next.hasValue()) apply(next.value());
      },
      true);
}

void PinListModel::apply(const std::vector<models::MessagePtr>& pins) {
  beginResetModel();
  rows_ = sortedPins(pins);
  endResetModel();
  // Set before changed(), which notifies for both loaded and count, so readers see the new values
  // together.
  loaded_ = true;
  emit changed();
}

void PinListModel::reload() {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  root->invalidate(bl::chatPinProvider(channelId_.toStdString()));
}

design::Pending* PinListModel::unpin(const QString& messageId) {
  const int64_t id = messageId.toLongLong();
  // The coroutine takes its arguments by value and captures nothing: parameters are copied into
  // its frame, while captures would die with the temporary lambda at the first suspension. The
  // toast is reached only if the awaited unpin doesn't throw.
  return design::Pending::fromTask(
      [](std::string channelId, int64_t id) -> QCoro::Task<> {
        co_await userUnpinMessage(*provider::Container::root(), channelId, id);
        mixins::PinMixin::showToast(l10n::tr().pinUnpinned());
      }(channelId_.toStdString(), id),
      this);
}

PinPopRequests::PinPopRequests(QObject* parent) : QObject(parent) {
  sub_ = GlobalEvents::instance().subscribe<GlobalEventWebOpenPin>(this, [this](const GlobalEventWebOpenPin&) {
    emit openRequested();
  });
}

}  // namespace korvella::im
