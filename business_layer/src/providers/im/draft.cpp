#include "business_layer/src/providers/im/draft.h"

#include <QtCore/QString>

#include "business_layer/src/providers/cache_for.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<Draft, std::string> draftProvider{"draftProvider"};

namespace {
std::string trimmed(const std::string& text) {
  return QString::fromStdString(text).trimmed().toStdString();
}
}  // namespace

QCoro::Task<std::optional<DraftRow>> Draft::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  auto& preloaded = db::Preloader::drafts;
  if (auto it = preloaded.find(key_); it != preloaded.end()) {
    DraftRow row = std::move(it->second);
    preloaded.erase(it);
    co_return row;
  }
  co_return co_await db::currentDatabase().draftDao().getDraft(key_);
}

QCoro::Task<> Draft::upsert(std::string content, std::optional<std::string> extra) {
  const std::string text = trimmed(content);
  const auto& current = state().valueOrNull();
  if (current && *current && (*current)->content == text && (*current)->extra == extra) co_return;
  if (text.empty() && !extra) {
    co_await remove();
    co_return;
  }
  const QDateTime now = models::SystemTime::instance().now();
  auto token = ref().mounted();
  co_await db::currentDatabase().draftDao().upsert(key_, text, extra);
  if (token) setData(DraftRow{key_, text, extra, now});
}

QCoro::Task<> Draft::remove() {
  auto token = ref().mounted();
  co_await db::currentDatabase().draftDao().remove(key_);
  if (token) setData(std::nullopt);
}

std::optional<nlohmann::ordered_json> draftContentMap(const std::optional<DraftRow>& draft) {
  if (!draft || draft->content.empty()) return std::nullopt;
  auto json = nlohmann::ordered_json::parse(draft->content, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

}  // namespace korvella::bl
