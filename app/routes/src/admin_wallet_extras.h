// Extra values of the community administration, creation, sticker and wallet
// routes, and the gate that lets a key view show a secret.
#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "data_access_layer/src/api/role_api.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/community_sticker.h"
#include "data_access_layer/src/models/form_records.h"
#include "data_access_layer/src/models/other_enums.h"
#include "data_access_layer/src/models/wallet_records.h"
#include "router/src/codec.h"
#include "router/src/page_kind.h"

namespace korvella::routes {

// ---- community administration ------------------------------------------------

// What was done to a member from the member detail page.
enum class CommunityMembersUserPermissionAction { kickOut, block };

// CommunityMembersUserPageRoute: the new community nickname, then the action
// taken on the member; either may be empty.
using CommunityMembersUserCallbacks =
    std::pair<std::function<void(const QString&)>, std::function<void(CommunityMembersUserPermissionAction)>>;

// The transfer routes: run once the ownership has moved.
using CommunityTransferCallback = std::function<void()>;

// ---- channels -----------------------------------------------------------------

// The channel or category being created, handed to the members-and-roles picker.
struct ToAddMembersAndRolesPageExtra {
  QString communityId;
  QString categoryId;  // empty: none
  QString name;
  models::ChannelType type = models::ChannelType::unknown;
  QString link;  // link channels only
  bool openCreatedChannel = true;
};

// ChannelListRoute: receives the chosen channel.
using ChannelPickedCallback = std::function<void(const models::ChannelStruct&)>;

// ---- stickers -----------------------------------------------------------------

using CommunityStickerGroups = std::vector<models::CommunityStickerGroup>;
using ClaimRoleQuestions = std::vector<models::QuestionModel>;

// CommunityStickerSortRoute's extra value, and the shape its screen closes with.
struct CommunityStickerSortParams {
  CommunityStickerGroups groups;
  std::vector<models::CommunitySticker> ungrouped;
};

// ---- wallet -------------------------------------------------------------------

// A wallet secret travels only beside a location, never in it.
using WalletMnemonic = QString;

// The one-time proof a caller that has just verified the user hands the key
// view as its extra value. It names the wallet it was issued for; copies share
// one use.
class WalletSecretProof {
 public:
  const QString& walletId() const;

 private:
  friend class WalletSecretGate;
  struct State;
  std::shared_ptr<State> state_;
};

// Issues and redeems the proofs. A proof is good once, for its wallet, within
// a short time of the verification it stands for.
class WalletSecretGate {
 public:
  static constexpr std::chrono::seconds kFreshness{120};
  static WalletSecretProof issue(const QString& walletId);
  // True at most once per proof: the wallet matches and the proof is still fresh.
  static bool redeem(const WalletSecretProof& proof, const QString& walletId);
};

// ---- pages ----------------------------------------------------------------------

// BrowseChannelsPageRoute: a bare dialog in landscape, else a page titled by the route.
router::PageSpec browseChannelsPage(const router::RouteState& state, const std::any& route);
// Web3ServiceAgreementPageRoute: the wallet service agreement of the product web site.
QString walletAgreementUrl();
router::PageSpec web3ServiceAgreementPage(const router::RouteState& state, const std::any& route);

}  // namespace korvella::routes
