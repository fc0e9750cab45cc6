// The bar that stands in place of the composer when the user may not write: a top border, an icon, the text
// and an optional trailing view 16 after it.
import QtQuick
import Korvella.Design

Rectangle {
    id: bar
    property string text
    property int glyph: 0xF224
    property color iconColor: Qt.rgba(Theme.tokens.colors.schemesOnSurface.r, Theme.tokens.colors.schemesOnSurface.g,
                                      Theme.tokens.colors.schemesOnSurface.b, 0.6)
    default property alias trailing: trailingSlot.data

    implicitHeight: 68
    color: Theme.tokens.colors.background05

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Theme.tokens.colors.line04
    }
    Row {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        spacing: 0
        KvlIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: bar.glyph
            size: 20
            color: bar.iconColor
        }
        Item { width: 4; height: 1 }
        Text {
            objectName: "blockedBarText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, bar.width - 32 - 24 - trailingSlot.width - 16)
            text: bar.text
            elide: Text.ElideRight
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text02
        }
        Item { width: trailingSlot.childrenRect.width > 0 ? 16 : 0; height: 1 }
        Item {
            id: trailingSlot
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
