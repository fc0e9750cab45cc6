/*
 * Judges whether files dropped on the open pane are taken, and diverts the paste key when the
 * clipboard holds something to send. The drop side first gathers router, channel and ban state
 * into a plain struct, then decides from that struct alone. The paste side filters the events of
 * its target's window, follows the target into another window, and lets the controller's answer
 * decide whether the focused field still gets the key.
 */
#include "app/components/im/input/src/files_drop_paste.h"

#include <QtGui/QKeyEvent>
#include <QtQuick/QQuickWindow>

#include "app/components/im/input/src/im_attach_controller.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/store_links.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::im {

bool filesDropAccepted(const FileDropFacts& f) {
  if (f.matchedRoutes != 1 || !f.chatLocation) return false;
  if (f.channelId.isEmpty() || f.channelId == QLatin1String("fl")) return false;
  using T = models::ChannelType;
  switch (f.kind) {
    case FileDropFacts::Kind::community:
      return !f.banned && (f.type == T::text || f.type == T::announcement);
    case FileDropFacts::Kind::dm:
      return !f.banned && models::ChannelTypeX::isDmText(f.type);
    // A channel found in neither store is let through rather than refused.
    case FileDropFacts::Kind::unknown:
      return true;
  }
  return false;
}

// Without a router the struct's defaults stay (one route, chat location), so the route checks
// pass.
FileDropFacts currentFileDropFacts(const QString& channelId) {
  FileDropFacts f;
  f.channelId = channelId;
  if (const router::Router* router = utils::rootRouter()) {
    f.matchedRoutes = int(router->configuration().size());
    const QString location = router->currentMatchedLocation();
    // The desktop home stays at "/friend" while a conversation of its list is open beside it.
    f.chatLocation = location == QLatin1String("/") || location == QLatin1String("/friend") ||
                     location.startsWith(QLatin1String("/dm/")) || location.startsWith(QLatin1String("/channels/"));
  }
  const std::string id = channelId.toStdString();
  if (id.empty()) return f;
  // A channel with an empty communityId falls through to the direct-message lookup.
  if (const auto channel = bl::channelOf(id); channel && !channel->communityId.empty()) {
    f.kind = FileDropFacts::Kind::community;
    f.type = channel->type;
    if (auto* root = provider::Container::root())
      if (const auto* community = root->read(bl::communitiesProvider).find(channel->communityId))
        f.banned = bl::community_ext::isBanned(*community);
  } else if (const auto dm = bl::dmChannelOf(id)) {
    f.kind = FileDropFacts::Kind::dm;
    f.type = dm->type;
    f.banned = bl::dm_ext::isBanned(*dm);
  }
  return f;
}

void PasteFilesFilter::setTarget(QQuickItem* item) {
  if (item == target_) return;
  if (target_) disconnect(target_, nullptr, this, nullptr);
  target_ = item;
  if (item) {
    connect(item, &QQuickItem::windowChanged, this, &PasteFilesFilter::watchWindow);
    watchWindow(item->window());
  } else {
    watchWindow(nullptr);
  }
  emit targetChanged();
}

void PasteFilesFilter::watchWindow(QQuickWindow* window) {
  if (window == window_) return;
  // The filter leaves the old window first, so it sits on one window at a time.
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_) window_->installEventFilter(this);
}

bool PasteFilesFilter::eventFilter(QObject* watched, QEvent* event) {
  // Returning false passes the event on, true swallows it.
  if (event->type() != QEvent::KeyPress || watched != window_ || !target_ || !target_->isVisible()) return false;
  if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
  QQuickItem* focus = window_->activeFocusItem();
  // The window sees keys for all its items, so the focus must be the target or lie inside it.
  if (!focus || (focus != target_ && !target_->isAncestorOf(focus))) return false;
  if (suspended_) return true;
  // Nothing sendable on the clipboard: the focused field pastes its text itself.
  return controller_ && controller_->offerClipboard();
}

}  // namespace korvella::im
