/*
 * Fetches one template's channels when QML finishes building the object and turns them into rows
 * for the view. componentComplete starts a coroutine that awaits the service, converts the reply
 * with templateEntries and announces the new rows; entries() then repacks them as maps that QML
 * can read. A failed request is only logged, and the rows stay as they were.
 */
#include "app/pages/create_community/src/community_template_model.h"

#include <QtCore/QPointer>

#include <qcoro/qcorotask.h>

#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/community_extras_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/channel_type.h"
#include "extensions/src/logger.h"

namespace korvella::pages {

int templateChannelIcon(std::optional<int64_t> type) {
  switch (models::channelTypeFromValue(type.value_or(0))) {
    case models::ChannelType::voice:
      return 0xF10A;
    case models::ChannelType::circle:
      return 0xF2A6;
    case models::ChannelType::forum:
      return 0xF174;
    case models::ChannelType::announcement:
      return 0xF14D;
    case models::ChannelType::link:
      return 0xF167;
    default:
      return 0xF1CA;
  }
}

std::vector<TemplateEntry> templateEntries(const std::vector<models::ChannelTemplateResult>& channels) {
  std::vector<TemplateEntry> out;
  for (const auto& c : channels) {
    // The parent alone decides this, not the type: a channel with no parent, or an empty parent
    // id, becomes a header with icon 0.
    const bool category = !c.parentId || c.parentId->empty();
    TemplateEntry e{QString::fromStdString(c.name.value_or(std::string())), category,
                    category ? 0 : templateChannelIcon(c.type)};
    // Channels A, circle1, B, circle2 come out as circle2, circle1, A, B. A channel without a type
    // is never moved.
    if (c.type && models::channelTypeFromValue(*c.type) == models::ChannelType::circle)
      out.insert(out.begin(), std::move(e));
    else
      out.push_back(std::move(e));
  }
  return out;
}

QVariantList CommunityTemplateModel::entries() const {
  QVariantList out;
  for (const auto& e : entries_)
    out << QVariantMap{
        {QStringLiteral("name"), e.name}, {QStringLiteral("category"), e.category}, {QStringLiteral("icon"), e.icon}};
  return out;
}

void CommunityTemplateModel::componentComplete() {
  // Counts started requests, failed ones included.
  ++fetches_;
  // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
  // while captures would die with the temporary lambda at the first suspension.
  [](QPointer<CommunityTemplateModel> self, int templateId) -> QCoro::Task<> {
    try {
      const api::CommunityExtrasApi api(dal::dio());
      const auto result = co_await bl::toastError(
          api.getCommunityPreviewTemplate(api::Json{{"template_id", std::to_string(templateId)}}));
      // The view may have destroyed the model during the request; the QPointer is null then.
      if (!self) co_return;
      self->entries_ = templateEntries(result.channels.value_or(std::vector<models::ChannelTemplateResult>()));
      emit self->entriesChanged();
    } catch (const std::exception& e) {
      log::info(std::string("Failed to fetch the template: ") + e.what());
    }
  }(QPointer<CommunityTemplateModel>(this), templateId_);
}

}  // namespace korvella::pages
