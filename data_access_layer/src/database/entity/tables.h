// The definitions of the per-user database's tables, one per file beside this.
// Each returns the same definition on every call.
#pragma once

#include "data_access_layer/src/database/sql/table.h"

namespace korvella::db::tables {

const TableSpec& users();
const TableSpec& drafts();
const TableSpec& messages();
const TableSpec& reactions();
const TableSpec& communities();
const TableSpec& channels();
const TableSpec& dmChannels();
const TableSpec& roles();
const TableSpec& channelOverwriteEntity();
const TableSpec& communityUsers();
const TableSpec& translateMessages();
const TableSpec& userRandomNickname();
const TableSpec& userOperation();
const TableSpec& providerStorage();
const TableSpec& contactLocalEntries();
const TableSpec& contactMatchedResults();
const TableSpec& contactSyncMetas();

}  // namespace korvella::db::tables
