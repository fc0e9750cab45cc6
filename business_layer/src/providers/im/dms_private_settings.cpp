// Settings of private conversations: the self-destruct timer of encrypted
// ones, the security record's patch, and whether voice messages may be
// forwarded.
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/security_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

using models::DmChannelStruct;

namespace {

std::optional<std::chrono::microseconds> timerOf(const DmChannelStruct& dm) {
  return dm.security ? dm.security->destructDuration : std::nullopt;
}

}  // namespace

void Dms::setSelfDestructDuration(const std::string& channelId, std::chrono::microseconds duration, bool request) {
  const auto* dm = state().find(channelId);
  if (!dm) return;
  const std::optional<std::chrono::microseconds> next =
      duration.count() > 0 ? std::optional<std::chrono::microseconds>(duration) : std::nullopt;
  const std::optional<std::chrono::microseconds> previous = timerOf(*dm);
  if (previous == next) return;
  const bool keptLocally = dm->security.has_value();
  if (request) {
    [](Dms* self, std::string id, std::chrono::microseconds ttl, std::optional<std::chrono::microseconds> set,
       std::optional<std::chrono::microseconds> old, bool kept, provider::MountedToken token) -> QCoro::Task<> {
      try {
        const api::SecurityApi api(dal::dio());
        co_await toastErrorStatus(api.setSelfDestructTtl(id, ttl));
      } catch (const std::exception& e) {
        log::info(std::string("burn time not changed: ") + e.what());
        if (!token || !kept) co_return;
        // Put the earlier timer back unless something changed it since.
        const auto* held = self->state().find(id);
        if (!held || !held->security || timerOf(*held) != set) co_return;
        models::SecurityInfo security = *held->security;
        security.destructDuration = old;
        db::DmChannelsCompanion row;
        row.security = std::move(security);
        self->patchDirectMessage(id, std::move(row));
      }
    }(this, channelId, duration, next, previous, keptLocally, ref().mounted());
  }
  if (!keptLocally) return;
  models::SecurityInfo security = *dm->security;
  security.destructDuration = next;
  db::DmChannelsCompanion row;
  row.security = std::move(security);
  patchDirectMessage(channelId, std::move(row));
}

void Dms::patchDirectMessage(const std::string& channelId, db::DmChannelsCompanion companion) {
  const auto* dm = state().find(channelId);
  if (!dm) return;
  DmChannelStruct changed = *dm;
  changed.security = companion.security.present() ? companion.security.optional() : std::nullopt;
  DmMap next = state();
  next.put(std::move(changed));
  setState(std::move(next));
  (void)db::currentDatabase().dmChannelsDao().patch(channelId, std::move(companion));
}

QCoro::Task<> Dms::allowForwardVoice(bool allow, std::string channelId) {
  const auto* dm = state().find(channelId);
  if (!dm) co_return;
  auto link = ref().keepAlive();
  auto token = ref().mounted();
  // The stored flags keep the service's bit 31 (the peer forbids forwarding);
  // only the low 31 bits are the client's to send.
  const int64_t flags = allow ? models::dmFlagsRemove(models::DmFlags::disallowVoiceForwarding, dm->flags)
                              : models::dmFlagsAdd(models::DmFlags::disallowVoiceForwarding, dm->flags);
  api::PatchDirectMessageArgs args;
  args.flags = models::dmFlagsClientMask(flags);
  try {
    const api::DmApi api(dal::dio());
    co_await api.patchDirectMessage(channelId, args);
  } catch (...) {
    link.close();
    throw;
  }
  if (token)
    if (const auto* held = state().find(channelId)) {
      DmChannelStruct changed = *held;
      changed.flags = flags;
      updateChannel(std::move(changed));
    }
  link.close();
}

}  // namespace korvella::bl
