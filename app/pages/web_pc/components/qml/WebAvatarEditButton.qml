// A 44 px round avatar button: on hover, press or focus a dark state layer and the edit glyph over the
// avatar. Without onTap it is disabled and never shows the glyph. A tap that returns a pending result keeps
// it busy until the result settles.
import QtQuick
import Korvella.Design

Item {
    id: root
    property real size: 44
    property int icon: 62035
    property real iconSize: 18
    property var onTap: null
    property bool loading: false
    default property alias avatar: holder.data
    readonly property alias button: button
    readonly property bool showsGlyph: !button.disabled && (button.hovered || button.pressed || button.activeFocus)
    implicitWidth: size
    implicitHeight: size

    AutoLoadingButton {
        id: button
        anchors.fill: parent
        padding: 0
        pressHandler: root.onTap
        loading: root.loading
        background: Rectangle {
            radius: root.size / 2
            color: Theme.tokens.colors.fill14
            border.width: 1
            border.color: Theme.tokens.colors.transparentInverseOpacityInverseOpacity5
            clip: true
            Item { id: holder; anchors.fill: parent }
            Rectangle {
                objectName: "avatarStateLayer"
                anchors.fill: parent
                radius: parent.radius
                color: button.disabled ? "transparent"
                     : button.pressed || button.activeFocus ? Theme.tokens.colors.transparentInverseOpacityInverseOpacity70
                     : button.hovered ? Theme.tokens.colors.transparentInverseOpacityInverseOpacity50 : "transparent"
                Behavior on color { ColorAnimation { duration: 200 } }
            }
        }
        contentItem: Item {
            KvlIcon {
                objectName: "avatarEditGlyph"
                anchors.centerIn: parent
                visible: root.showsGlyph
                codePoint: root.icon
                size: root.iconSize
                color: Theme.tokens.colors.schemesSurfaceContainerLow
            }
        }
    }
}
