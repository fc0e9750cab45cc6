// Builds its content again once every period while it exists.
import QtQuick

Item {
    id: root
    property int period: 10000
    property Component content
    property int builds: 0
    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight
    Loader {
        id: loader
        sourceComponent: root.content
    }
    Timer {
        interval: root.period
        repeat: true
        running: true
        onTriggered: {
            loader.active = false
            loader.active = true
            root.builds++
        }
    }
}
