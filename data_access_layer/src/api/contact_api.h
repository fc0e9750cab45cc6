// The address-book match over phone hashes. Hashes identify phone numbers,
// so nothing here logs them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/contact_records.h"

namespace korvella::api {

class ContactApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  QCoro::Task<HttpResult<models::ContactListResult>> list(const models::ContactListBody& body) const;
  QCoro::Task<HttpResult<Json>> sync(const models::ContactSyncBody& body) const;
};

// At most this many hashes go into one request.
inline constexpr size_t kContactHashChunk = 800;

// The change uploads: request i carries the i-th slice of the added hashes
// (in their order) and of the removed hashes (sorted), until both are used up.
std::vector<models::ContactSyncBody> contactSyncBatches(const std::vector<std::string>& added,
                                                        std::vector<std::string> removed);

// Called after each chunk with that chunk's items.
using ContactChunkDone = std::function<void(const std::vector<models::ContactListItem>&)>;

// Looks all `hashes` up, chunk by chunk and page by page; a refusal ends the
// lookup with ServiceBusinessError. Items in arrival order.
QCoro::Task<std::vector<models::ContactListItem>> lookupContacts(const ContactApi& api,
                                                                 std::vector<std::string> hashes,
                                                                 ContactChunkDone onChunk = {});

}  // namespace korvella::api
