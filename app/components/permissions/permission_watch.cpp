#include "app/components/permissions/permission_watch.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <string>

#include "business_layer/src/providers/community/permission_calculator.h"
#include "provider/src/provider.h"

namespace korvella::app::permissions {

namespace {

struct SharedPermissionKey {
  provider::Container* container;
  bl::PermissionKey key;
  auto operator<=>(const SharedPermissionKey&) const = default;
};

struct SharedPermissionEntry {
  provider::Subscription subscription;
  uint64_t bits = 0;
  std::set<PermissionWatch*> watches;
  // Gone with the entry: the last watch may detach while it is told.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

std::map<SharedPermissionKey, std::unique_ptr<SharedPermissionEntry>>& sharedPermissionEntries() {
  static std::map<SharedPermissionKey, std::unique_ptr<SharedPermissionEntry>> entries;
  return entries;
}

std::optional<std::string> idOrNone(const QString& id) {
  if (id.isEmpty()) return std::nullopt;
  return id.toStdString();
}

void detachWatch(PermissionWatch* watch) {
  auto& entries = sharedPermissionEntries();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->second->watches.erase(watch) == 0) continue;
    if (it->second->watches.empty()) entries.erase(it);
    return;
  }
}

// The bits of the pair; subscribes once for the first watch of it.
uint64_t attachWatch(PermissionWatch* watch, provider::Container* c, const bl::PermissionKey& key) {
  auto& entries = sharedPermissionEntries();
  const SharedPermissionKey shared{c, key};
  auto it = entries.find(shared);
  if (it == entries.end()) {
    auto entry = std::make_unique<SharedPermissionEntry>();
    SharedPermissionEntry* raw = entry.get();
    raw->bits = c->read(bl::permissionProvider(key));
    raw->subscription = c->listen(bl::permissionProvider(key), [raw](const uint64_t*, const uint64_t& next) {
      raw->bits = next;
      // A watch may detach itself while told (a gate hiding its owner), and the last one takes the entry.
      const std::weak_ptr<bool> alive = raw->alive;
      const std::vector<PermissionWatch*> watches(raw->watches.begin(), raw->watches.end());
      for (PermissionWatch* w : watches) {
        if (alive.expired()) return;
        if (raw->watches.count(w)) w->updateBits(next);
      }
    });
    it = entries.emplace(shared, std::move(entry)).first;
  }
  it->second->watches.insert(watch);
  return it->second->bits;
}

}  // namespace

int activePermissionSubscriptions() { return int(sharedPermissionEntries().size()); }

PermissionWatch::PermissionWatch(QObject* parent) : QObject(parent) {}

PermissionWatch::~PermissionWatch() {
  if (attached_) detachWatch(this);
}

void PermissionWatch::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit keyChanged();
  rewatch();
}

void PermissionWatch::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit keyChanged();
  rewatch();
}

QVariantList PermissionWatch::permissions() const {
  QVariantList list;
  for (bl::Permission p : permissions_) list.push_back(int(p));
  return list;
}

void PermissionWatch::setPermissions(const QVariantList& list) {
  std::vector<bl::Permission> next;
  for (const QVariant& v : list) {
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok && n >= 0 && n < bl::kPermissionCount) next.push_back(bl::Permission(n));
  }
  if (next == permissions_) return;
  const bool before = granted();
  permissions_ = std::move(next);
  emit permissionsChanged();
  if (granted() != before) emit bitsChanged();
}

bool PermissionWatch::granted() const { return bl::anyPermission(bits_, permissions_); }

bool PermissionWatch::test(int permission) const {
  if (permission < 0) return granted();
  if (permission >= bl::kPermissionCount) return false;
  return bl::PermissionX::hasPermission(bl::Permission(permission), bits_);
}

void PermissionWatch::updateBits(uint64_t bits) {
  if (bits == bits_) return;
  bits_ = bits;
  emit bitsChanged();
}

void PermissionWatch::rewatch() {
  if (attached_) detachWatch(this);
  attached_ = false;
  uint64_t bits = 0;
  provider::Container* c = provider::Container::root();
  // Neither id: nothing is known, so nothing is granted.
  if (c && (!communityId_.isEmpty() || !channelId_.isEmpty())) {
    bits = attachWatch(this, c, bl::PermissionKey{idOrNone(channelId_), idOrNone(communityId_)});
    attached_ = true;
  }
  updateBits(bits);
}

}  // namespace korvella::app::permissions
