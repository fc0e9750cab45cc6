# List ends and list pieces: the paged footer, the refresh indicator, tab bars, the selection badge and the
# alphabet-grouped list.
list(APPEND components_sources lists/src/list_decisions.h lists/src/list_decisions.cpp lists/src/translation_switch.h
  lists/src/translation_switch.cpp)
list(APPEND components_qml lists/qml/PaginationFooter.qml lists/qml/ClassicIndicator.qml lists/qml/CommonTabBar.qml
  lists/qml/SelectionIndicator.qml lists/qml/AlphabetGroupedListView.qml lists/qml/TranslationSwitchListItem.qml
  lists/qml/PullToRefreshList.qml lists/qml/CustomTabBar.qml lists/qml/LeftIconRightText.qml lists/qml/AppItem.qml
  lists/qml/CustomClassicFooter.qml)
list(APPEND components_deps bl_l10n bl_preferences)
