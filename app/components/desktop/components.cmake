# Desktop chrome: the page header, the title-bar sync, the floating docks, the debug dock, the debug
# long press and the connectivity strip.
list(APPEND components_sources
  desktop/src/floating_dock.h desktop/src/floating_dock.cpp
  desktop/src/title_bar.h desktop/src/title_bar.cpp
  desktop/src/desktop_chrome.h desktop/src/desktop_chrome.cpp)
list(APPEND components_qml
  desktop/qml/WindowPageHeader.qml desktop/qml/DoubleTapToToggleMaximize.qml
  desktop/qml/SyncWindowsTitleBarBackground.qml
  desktop/qml/FloatingDockPositioned.qml desktop/qml/DebugDock.qml desktop/qml/DebugDockButton.qml
  desktop/qml/DebugLongPressButton.qml
  desktop/qml/ConnectivityBar.qml)
list(APPEND components_deps app_utils bl_user connectivity_service)
