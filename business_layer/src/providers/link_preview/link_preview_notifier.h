// The preview card of one link: the persisted preview at once, refreshed in
// the background when older than a minute, patched when the linked circle post
// changes or the group chat of an invitation does. Kept 30 days per link
// identity, so two spellings of one target share a preview.
#pragma once

#include <QtCore/QUrl>

#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/models/link_preview/link_identity.h"
#include "business_layer/src/models/link_preview/link_preview_data.h"
#include "provider/src/async.h"

namespace korvella::bl {

class LinkPreviewRepository;

class LinkPreviewNotifier : public provider::AsyncNotifier<std::optional<LinkPreviewData>> {
 public:
  explicit LinkPreviewNotifier(QUrl link) : link_(std::move(link)) {}
  QCoro::Task<std::optional<LinkPreviewData>> build(provider::Ref& ref) override;

  static bool hasDataChanged(const LinkPreviewData& old, const LinkPreviewData& fresh);
  // JSON text to a preview; anything but an object gives none (logged when unreadable).
  static std::optional<LinkPreviewData> decode(const std::string& text);

  static constexpr const char* kDestroyKey = "link_preview_v2";
  static constexpr std::chrono::seconds kKeptFor{2592000};

 private:
  QCoro::Task<void> revalidate(QUrl link, std::optional<LinkPreviewData> previous, provider::MountedToken token);
  void setupEventListeners(const std::shared_ptr<const LinkIdentity>& identity, provider::MountedToken token);

  QUrl link_;
  std::shared_ptr<const LinkPreviewRepository> repository_;
  GlobalEventSubscription subscription_;
};

extern const provider::AsyncNotifierFamily<LinkPreviewNotifier, QUrl> linkPreviewProvider;

}  // namespace korvella::bl
