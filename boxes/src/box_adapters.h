// The adapters of the application types the boxes hold. Their type ids and
// field indices are the stored format of every user's boxes: never change one.
#pragma once

#include <QtCore/QUrl>

#include "boxes/src/box_records.h"
#include "boxes/src/box_value.h"
#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/community_commands.h"
#include "data_access_layer/src/models/preference_records.h"
#include "data_access_layer/src/models/role.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::boxes {

#define KORVELLA_BOX_ADAPTER(Name, T, Id)                              \
  class Name final : public TypeAdapter<T> {                           \
   public:                                                             \
    static constexpr uint8_t kTypeId = Id;                             \
    uint8_t typeId() const override { return kTypeId; }                \
    void writeValue(BinaryWriter& writer, const T& value) const override; \
    T readValue(BinaryReader& reader) const override;                  \
  };

KORVELLA_BOX_ADAPTER(ChannelTypeAdapter, models::ChannelType, 4)
KORVELLA_BOX_ADAPTER(GenderAdapter, models::Gender, 6)
KORVELLA_BOX_ADAPTER(NotificationSettingTypeAdapter, models::NotificationSettingType, 12)
KORVELLA_BOX_ADAPTER(ContentAdapter, models::Content, 20)
KORVELLA_BOX_ADAPTER(WebPageMetaDataAdapter, WebPageMetaData, 8)
KORVELLA_BOX_ADAPTER(UriAdapter, QUrl, 223)
KORVELLA_BOX_ADAPTER(ReadStateStructAdapter, ReadStateStruct, 13)
KORVELLA_BOX_ADAPTER(CommunityRoleTypeAdapter, models::CommunityRoleType, 17)
KORVELLA_BOX_ADAPTER(MutePrefsAdapter, models::MutePrefs, 18)
KORVELLA_BOX_ADAPTER(MediaPropertiesAdapter, models::MediaProperties, 23)
KORVELLA_BOX_ADAPTER(SimpleCommandAdapter, models::SimpleCommand, 24)
KORVELLA_BOX_ADAPTER(SearchKeyModelAdapter, SearchKeyModel, 26)
KORVELLA_BOX_ADAPTER(UserRemarkStructAdapter, UserRemarkStruct, 25)
KORVELLA_BOX_ADAPTER(LastMessageStateAdapter, LastMessageState, 28)
KORVELLA_BOX_ADAPTER(PendingDestructReadAdapter, PendingDestructRead, 29)

#undef KORVELLA_BOX_ADAPTER

// Registers the fifteen adapters in their fixed order. Once per process; a
// second call throws (an id registered twice).
void registerBoxAdapters();
// Registers them unless already registered; for code that may run twice in one process (tests, benchmarks).
void ensureBoxAdapters();

}  // namespace korvella::boxes
