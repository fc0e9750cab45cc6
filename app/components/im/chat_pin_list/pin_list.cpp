#include "app/components/im/chat_pin_list/pin_list.h"

#include <algorithm>
#include <exception>

#include "app/components/im/message_menu/menu_actions.h"
#include "app/components/im/src/im_rows.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/get_message_result.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/button/pending.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::im {

namespace {
int64_t pinOrder(const models::MessageStruct& m) {
  if (!m.pinListId) return 0;
  bool ok = false;
  const qint64 v = QString::fromStdString(*m.pinListId).toLongLong(&ok);
  return ok ? v : 0;
}
}  // namespace

std::vector<models::MessagePtr> sortedPins(std::vector<models::MessagePtr> pins) {
  std::erase(pins, nullptr);
  std::stable_sort(pins.begin(), pins.end(), [](const auto& a, const auto& b) { return pinOrder(*a) > pinOrder(*b); });
  return pins;
}

bool isStalePin(const models::MessageStruct& m, std::optional<int64_t> clearHistoryMessageId) {
  return clearHistoryMessageId && *clearHistoryMessageId > m.messageId;
}

PinListModel::PinListModel(QObject* parent) : QAbstractListModel(parent) {}

PinListModel::~PinListModel() { *alive_ = false; }

int PinListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant PinListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const auto& m = rows_[size_t(index.row())];
  switch (role) {
    case MessageRole: return QVariant::fromValue(ImMessage(m));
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
  clearHistoryMessageId_ = dm ? dm->clearHistoryMessageId : std::nullopt;
  reload();
}

void PinListModel::reload() {
  if (!channelId_.isEmpty()) load();
}

QCoro::Task<> PinListModel::load() {
  auto alive = alive_;
  const std::string channelId = channelId_.toStdString();
  std::vector<models::MessagePtr> pins;
  try {
    const api::MessageApi api(dal::dio());
    const auto results = co_await bl::toastError(api.getPins(channelId));
    for (const auto& r : results) pins.push_back(r.toMessageData().message);
  } catch (const std::exception& e) {
    // A failed load without a previous value keeps the spinner.
    log::info(std::string("pins failed: ") + e.what());
    co_return;
  }
  if (!*alive || channelId != channelId_.toStdString()) co_return;
  beginResetModel();
  rows_ = sortedPins(std::move(pins));
  endResetModel();
  loaded_ = true;
  emit changed();
}

design::Pending* PinListModel::unpin(const QString& messageId) {
  const int64_t id = messageId.toLongLong();
  auto alive = alive_;
  return design::Pending::fromTask(
      [](PinListModel* self, std::shared_ptr<bool> alive, std::string channelId, int64_t id) -> QCoro::Task<> {
        co_await userUnpinMessage(*provider::Container::root(), channelId, id);
        if (auto* t = design::Toast::instance()) t->success(l10n::tr().pinUnpinned());
        if (*alive) self->reload();
      }(this, std::move(alive), channelId_.toStdString(), id),
      this);
}

}  // namespace korvella::im
