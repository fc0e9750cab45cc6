// Wraps the application's root view and keeps the native title bar's colour in step with the theme: light,
// dark, or following the system's brightness. The root view shows unchanged.
import QtQuick
import Korvella.Components

Item {
    id: root
    default property alias content: holder.data
    // The system's brightness and the theme-mode facility's saved mode (TitleBarSync.Light, Dark, System).
    property bool systemDark: false
    property int themeMode: TitleBarSync.System
    readonly property alias sync: titleBar

    TitleBarSync {
        id: titleBar
        systemDark: root.systemDark
        savedMode: root.themeMode
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    Component.onCompleted: titleBar.start()
}
