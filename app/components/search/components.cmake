# Search: the paged search scaffold (a search box over a list loaded page by page) and the invite-friends panel.
list(APPEND components_sources search/src/search_page_scaffold.h search/src/search_page_scaffold.cpp
  search/src/invite_friends.h search/src/invite_friends.cpp search/src/invite_friends_panel.h
  search/src/invite_friends_panel.cpp)
list(APPEND components_qml search/qml/SearchPageScaffold.qml search/qml/ListLoading.qml search/qml/NoMoreWidget.qml
  search/qml/SearchLoading.qml search/qml/SearchAppBar.qml search/qml/SearchFriendWidget.qml
  search/qml/CommunityInviteDialog.qml)
list(APPEND components_deps app_routes app_utils bl_utils bl_l10n bl_community bl_badges bl_im bl_im_send bl_user
  bl_global bl_global_events dal_models QCoro6::Core)
