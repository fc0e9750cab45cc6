// Unsent composer text, one database row per key (a channel id, "rt-" + a
// channel id for the rich-text editor, or another editor's own key).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/dm_channel_mapper.h"
#include "provider/src/async.h"

namespace korvella::bl {

using DraftRow = db::Draft;

class Draft : public provider::AsyncNotifier<std::optional<DraftRow>> {
 public:
  explicit Draft(std::string key) : key_(std::move(key)) {}
  // The preloaded row (taken out, so it is used once), else the database's.
  QCoro::Task<std::optional<DraftRow>> build(provider::Ref& ref) override;

  // Trims the content; an equal draft writes nothing; blanks without `extra` remove it.
  QCoro::Task<> upsert(std::string content, std::optional<std::string> extra = std::nullopt);
  QCoro::Task<> remove();

  static std::string richTextKey(const std::string& id) { return "rt-" + id; }

 private:
  std::string key_;
};

extern const provider::AsyncNotifierFamily<Draft, std::string> draftProvider;

// A structured draft's content as a JSON object; none for no draft, empty
// content, or content that is not a JSON object.
std::optional<nlohmann::ordered_json> draftContentMap(const std::optional<DraftRow>& draft);

}  // namespace korvella::bl
