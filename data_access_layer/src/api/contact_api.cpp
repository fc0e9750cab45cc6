#include "data_access_layer/src/api/contact_api.h"

#include <algorithm>

namespace korvella::api {

QCoro::Task<HttpResult<models::ContactListResult>> ContactApi::list(const models::ContactListBody& body) const {
  return send(ApiRequest::post(path("/v1/address-book/list")).withRecord(body),
              read::record<models::ContactListResult>());
}

QCoro::Task<HttpResult<Json>> ContactApi::sync(const models::ContactSyncBody& body) const {
  return send(ApiRequest::post(path("/v1/address-book/sync")).withRecord(body), read::any());
}

namespace contact_api_detail {
std::vector<std::string> slice(const std::vector<std::string>& all, size_t index) {
  const size_t begin = index * kContactHashChunk;
  if (begin >= all.size()) return {};
  const size_t end = std::min(all.size(), begin + kContactHashChunk);
  return {all.begin() + begin, all.begin() + end};
}
}  // namespace contact_api_detail

std::vector<models::ContactSyncBody> contactSyncBatches(const std::vector<std::string>& added,
                                                        std::vector<std::string> removed) {
  std::sort(removed.begin(), removed.end());
  std::vector<models::ContactSyncBody> out;
  for (size_t i = 0; i * kContactHashChunk < std::max(added.size(), removed.size()); ++i)
    out.push_back({contact_api_detail::slice(removed, i), contact_api_detail::slice(added, i)});
  return out;
}

QCoro::Task<std::vector<models::ContactListItem>> lookupContacts(const ContactApi& api,
                                                                 std::vector<std::string> hashes,
                                                                 ContactChunkDone onChunk) {
  std::vector<models::ContactListItem> items;
  for (size_t i = 0; i * kContactHashChunk < hashes.size(); ++i) {
    const size_t chunkStart = items.size();
    models::ContactListBody body;
    body.hashes = contact_api_detail::slice(hashes, i);
    body.limit = int64_t(kContactHashChunk);
    while (true) {
      auto page = co_await api.list(body);
      if (page.data) items.insert(items.end(), page.data->list.begin(), page.data->list.end());
      if (!page.data || page.data->isLastPage()) break;
      body.after = page.data->after;
    }
    if (onChunk) onChunk(std::vector<models::ContactListItem>(items.begin() + long(chunkStart), items.end()));
  }
  co_return items;
}

}  // namespace korvella::api
