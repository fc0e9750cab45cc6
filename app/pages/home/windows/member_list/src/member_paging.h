// The member pane pages its list through the shared range-paged mixin.
#pragma once

#include "app/mixins/new_pagination_mixin.h"

namespace korvella::home {

using MemberItem = api::MemberListItemStruct;
using MemberPager = mixins::NewPaginationMixin;

}  // namespace korvella::home
