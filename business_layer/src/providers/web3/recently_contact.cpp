#include "business_layer/src/providers/web3/recently_contact.h"

#include <algorithm>

#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/web3/web3_wallet.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/wallet_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/persistence.h"

namespace korvella::bl {

const provider::AsyncNotifierProvider<RecentlyContact> recentlyContactProvider{"recentlyContactProvider"};

namespace {

Json contactList(const std::vector<RecentlyContactItem>& items) {
  Json list = Json::array();
  for (const auto& item : items) list.push_back(item.toJson());
  return list;
}

std::vector<RecentlyContactItem> contactsAt(const Json& json, const char* key) {
  std::vector<RecentlyContactItem> out;
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return out;
  for (const auto& item : *found) out.push_back(RecentlyContactItem::fromJson(item));
  return out;
}

}  // namespace

RecentlyContactState RecentlyContactState::copyWith(const Changes& c) const {
  RecentlyContactState s = *this;
  if (c.recently) s.recently = *c.recently;
  if (c.contact) s.contact = *c.contact;
  return s;
}

std::string RecentlyContactState::toJson() const {
  return Json{{"recently", contactList(recently)}, {"contact", contactList(contact)}}.dump();
}

RecentlyContactState RecentlyContactState::fromJson(const std::string& text) {
  const Json json = Json::parse(text);
  RecentlyContactState s;
  s.recently = contactsAt(json, "recently");
  s.contact = contactsAt(json, "contact");
  return s;
}

QCoro::Task<RecentlyContactState> RecentlyContact::build(provider::Ref& ref) {
  const provider::MountedToken token = ref.mounted();
  StoragePtr storage = co_await provider::futureOf(ref.container(), storageProvider);
  ref.observe(recentlyContactProvider, [storage](const auto* prev, const auto& next) {
    if (!prev || next.isLoading() || next.hasError() || !storage) return;
    (void)provider::detail::persistWrite(storage, kRecentlyContactKey, next.value().toJson(),
                                         provider::PersistOptions{});
  });
  RecentlyContactState restored;
  if (storage) {
    std::optional<provider::StoredState> row = co_await storage->read(kRecentlyContactKey);
    if (row && row->expireAt < storage->nowMs()) {
      co_await storage->remove(kRecentlyContactKey);
      row.reset();
    }
    if (row) {
      try {
        restored = RecentlyContactState::fromJson(row->json);
      } catch (const std::exception&) {
        restored = {};
      }
    }
  }
  if (token) (void)refreshContacts();
  co_return restored;
}

QCoro::Task<> RecentlyContact::refreshContacts() {
  auto alive = alive_;
  const api::WalletApi api(dal::walletApiDio());
  try {
    // A list that left the service before an add, edit or delete landed here would undo it: ask again.
    for (int attempt = 0; attempt < 3; ++attempt) {
      const std::uint64_t asked = edits_;
      auto result = co_await api.getContacts();
      if (!*alive || result.code != 1000 || !result.data) co_return;
      co_await current();
      if (!*alive) co_return;
      if (edits_ != asked) continue;
      apply([&result](const RecentlyContactState& s) { return s.copyWith({.contact = *result.data}); });
      co_return;
    }
  } catch (const std::exception& e) {
    log::info(std::string("d-aze getContacts failed: ") + e.what());
  }
}

QCoro::Task<RecentlyContactState> RecentlyContact::current() {
  return [](provider::Container& c) -> QCoro::Task<RecentlyContactState> {
    co_return co_await provider::futureOf(c, recentlyContactProvider);
  }(ref().container());
}

void RecentlyContact::apply(const std::function<RecentlyContactState(const RecentlyContactState&)>& change) {
  const auto& now = state().valueOrNull();
  if (now) setData(change(*now));
}

QCoro::Task<> RecentlyContact::addRecently(std::string address, std::string name, BlockchainNetwork network) {
  auto alive = alive_;
  co_await current();
  if (!*alive) co_return;
  apply([&](const RecentlyContactState& s) {
    std::vector<RecentlyContactItem> recently{RecentlyContactItem{address, name, std::nullopt, network}};
    for (const auto& item : s.recently)
      if (!sameWalletAddress(item.address, address)) recently.push_back(item);
    if (recently.size() > kMaxRecentlyContacts) recently.resize(kMaxRecentlyContacts);
    return s.copyWith({.recently = std::move(recently)});
  });
}

QCoro::Task<> RecentlyContact::addContact(std::string address, std::string name) {
  auto alive = alive_;
  const api::WalletApi api(dal::walletApiDio());
  RecentlyContactItem created = co_await toastError(api.addContact(name, address));
  co_await current();
  if (!*alive) co_return;
  ++edits_;
  apply([&created](const RecentlyContactState& s) {
    std::vector<RecentlyContactItem> contact{created};
    contact.insert(contact.end(), s.contact.begin(), s.contact.end());
    return s.copyWith({.contact = std::move(contact)});
  });
}

QCoro::Task<> RecentlyContact::updateContact(std::string address, std::string id, std::string name) {
  auto alive = alive_;
  const api::WalletApi api(dal::walletApiDio());
  co_await toastErrorStatus(api.updateContact(id, name, address));
  co_await current();
  if (!*alive) co_return;
  ++edits_;
  apply([&](const RecentlyContactState& s) {
    std::vector<RecentlyContactItem> contact = s.contact;
    for (auto& item : contact)
      if (item.id == id) item = RecentlyContactItem{address, name, id, item.network};
    return s.copyWith({.contact = std::move(contact)});
  });
}

QCoro::Task<> RecentlyContact::deleteContact(std::string id) {
  auto alive = alive_;
  const api::WalletApi api(dal::walletApiDio());
  co_await toastErrorStatus(api.deleteContact(id));
  co_await current();
  if (!*alive) co_return;
  ++edits_;
  apply([&id](const RecentlyContactState& s) {
    std::vector<RecentlyContactItem> contact;
    for (const auto& item : s.contact)
      if (item.id != id) contact.push_back(item);
    return s.copyWith({.contact = std::move(contact)});
  });
}

}  // namespace korvella::bl
