// The recipients offered by the transfer screens: the five addresses used
// most recently on this device, and the address book the wallet service
// keeps. Both are kept on the device for two days after the last change, so
// they show at once; the address book is refreshed from the service at start.
#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/wallet_records.h"
#include "provider/src/async.h"

namespace korvella::bl {

using models::BlockchainNetwork;
using models::RecentlyContactItem;

inline constexpr const char* kRecentlyContactKey = "recentlyContact";
inline constexpr size_t kMaxRecentlyContacts = 5;

struct RecentlyContactState {
  std::vector<RecentlyContactItem> recently;  // newest first
  std::vector<RecentlyContactItem> contact;

  struct Changes {
    std::optional<std::vector<RecentlyContactItem>> recently, contact;
  };
  RecentlyContactState copyWith(const Changes& c) const;
  bool operator==(const RecentlyContactState&) const = default;
  std::string toJson() const;
  // A missing or null list reads as empty; RecordDecodeError (or a JSON error) for other bad text.
  static RecentlyContactState fromJson(const std::string& text);
};

class RecentlyContact : public provider::AsyncNotifier<RecentlyContactState> {
 public:
  QCoro::Task<RecentlyContactState> build(provider::Ref& ref) override;

  // Moves an address already listed to the front instead of listing it twice.
  QCoro::Task<> addRecently(std::string address, std::string name, BlockchainNetwork network);
  // The address book changes only once the service agreed; a refusal shows a toast and raises.
  QCoro::Task<> addContact(std::string address, std::string name);
  QCoro::Task<> updateContact(std::string address, std::string id, std::string name);
  QCoro::Task<> deleteContact(std::string id);

 private:
  QCoro::Task<> refreshContacts();
  QCoro::Task<RecentlyContactState> current();
  void apply(const std::function<RecentlyContactState(const RecentlyContactState&)>& change);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Counts the address book's own changes: a download asked for before one of them is older than the book.
  std::uint64_t edits_ = 0;
};

extern const provider::AsyncNotifierProvider<RecentlyContact> recentlyContactProvider;

}  // namespace korvella::bl
