// The member pane pages its list through the shared range-paged mixin.
#pragma once

#include "app/mixins/new_pagination_mixin.h"

namespace korvella::home {

using MemberItem = api::MemberListItemStruct;
using MemberPager = mixins::NewPaginationMixin;

// A row being built: loads its page when needed, then its entry, or the placeholder while not loaded. The
// reference stays good until the pager changes; it saves a copy of the entry for every role a view reads.
inline const MemberItem& buildRowEntry(MemberPager& pager, int64_t index) {
  static const MemberItem placeholder = MemberPager::createObject();
  if (index >= 0 && index < pager.total()) pager.onItemBuild(index);
  const MemberItem* found = pager.itemAt(index);
  return found ? *found : placeholder;
}

}  // namespace korvella::home
