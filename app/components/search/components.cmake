# Search: the paged search scaffold (a search box over a list loaded page by page) and the invite-friends panel.
list(APPEND components_sources search/src/search_page_scaffold.h search/src/search_page_scaffold.cpp
  search/src/invite_friends.h search/src/invite_friends.cpp)
list(APPEND components_qml search/qml/SearchPageScaffold.qml search/qml/ListLoading.qml search/qml/NoMoreWidget.qml
  search/qml/SearchLoading.qml search/qml/SearchAppBar.qml)
list(APPEND components_deps app_utils bl_utils bl_l10n dal_models QCoro6::Core)
