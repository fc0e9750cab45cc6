// Stands in place of the input on touch layouts when the user cannot send:
// an icon, the explanation (wrapping on a narrow screen) and an optional
// action after it, centred on a bar with a thin line on top.
import QtQuick
import Korvella.Design

Rectangle {
    id: bar
    objectName: "mobileBlockedMessageBar"
    property string text: ""
    property int icon: 0xF224
    property var iconColor: undefined
    property Component action: null

    readonly property color dimmed: Qt.rgba(Theme.tokens.colors.schemesOnSurface.r,
                                            Theme.tokens.colors.schemesOnSurface.g,
                                            Theme.tokens.colors.schemesOnSurface.b, 0.6)

    implicitWidth: 360
    implicitHeight: Math.max(68, label.implicitHeight + 24)
    color: Theme.tokens.colors.background01

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.tokens.colors.line03
    }
    Row {
        id: row
        anchors.centerIn: parent
        KvlIcon {
            id: glyph
            objectName: "blockedIcon"
            anchors.verticalCenter: parent.verticalCenter
            codePoint: bar.icon
            size: 20
            color: bar.iconColor !== undefined ? bar.iconColor : bar.dimmed
        }
        Item { width: 4; height: 1 }
        Text {
            id: label
            objectName: "blockedText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, bar.width - 32 - 24 - (actionItem.item ? actionItem.width + 16 : 0))
            text: bar.text
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: bar.dimmed
        }
        Item { width: actionItem.item ? 16 : 0; height: 1 }
        Loader {
            id: actionItem
            objectName: "blockedAction"
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: bar.action
        }
    }
}
