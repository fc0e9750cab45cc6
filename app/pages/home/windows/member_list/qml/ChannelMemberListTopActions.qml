// A phone browser's quick actions over a channel's members: search, notifications, pins and, for managers,
// the channel's settings.
import QtQuick
import Korvella.Design

Row {
    id: root
    objectName: "memberTopActions"
    required property QtObject head
    spacing: 8
    readonly property var glyphs: ({ search: 0xF261, notification: 0xF11E, pin: 0xF22F, settings: 0xF108 })
    Repeater {
        model: root.head.actions
        delegate: Rectangle {
            id: action
            required property var modelData
            objectName: "memberTopAction_" + modelData.key
            // The buttons share the width.
            width: (root.width - root.spacing * (root.head.actions.length - 1)) / Math.max(1, root.head.actions.length)
            height: 64
            radius: 8
            color: Theme.tokens.colors.background01
            Column {
                anchors.centerIn: parent
                spacing: 4
                KvlIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    codePoint: root.glyphs[action.modelData.key] || 0
                    size: 24
                    color: Theme.tokens.colors.icon01
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: action.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: action.modelData.label
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: Theme.tokens.colors.text02
                }
            }
            TapHandler { onTapped: root.head.run(action.modelData.key) }
        }
    }
}
