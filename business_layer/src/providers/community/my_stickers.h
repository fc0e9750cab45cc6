// The signed-in user's personal sticker collection: an addition shows at once
// and is rolled back when it fails; stickers move to the front or go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/contacts/async_support.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "data_access_layer/src/models/my_sticker.h"
#include "provider/src/async.h"

namespace korvella::bl {

using MyStickerList = std::vector<models::MySticker>;

class MyStickers : public provider::AsyncNotifier<MyStickerList> {
 public:
  static constexpr int64_t kMaxFileBytes = 2 * 1024 * 1024;
  static constexpr size_t kMaxStickers = 200;

  QCoro::Task<MyStickerList> build(provider::Ref& ref) override;

  // Fails with UserFacingError: too large, too many, the service's refusal,
  // or the network text. The list is then as it was before the call.
  QCoro::Task<> addSticker(PickedFile file);
  // `ids` in selection order; the state changes once the service agreed.
  QCoro::Task<> moveToTop(std::vector<std::string> ids);
  // Gone at once; back again when the service refuses.
  QCoro::Task<> removeEmojis(std::vector<std::string> ids);

 private:
  QCoro::Task<MyStickerList> current();
  // Changes run one after the other, each from the list the last one left.
  std::shared_ptr<contacts::AsyncLock> changes_ = std::make_shared<contacts::AsyncLock>();
};

extern const provider::AsyncNotifierProvider<MyStickers> myStickersProvider;

}  // namespace korvella::bl
