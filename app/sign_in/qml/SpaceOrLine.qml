// The "or" divider between two ways to go on.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    implicitHeight: 20
    Rectangle { anchors.verticalCenter: parent.verticalCenter; x: 0; width: (parent.width - label.width) / 2 - 8; height: 1; color: Theme.tokens.colors.border01 }
    Text {
        id: label
        anchors.centerIn: parent
        text: Tr.orDivider
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.tokens.colors.text02
    }
    Rectangle { anchors.verticalCenter: parent.verticalCenter; anchors.right: parent.right; width: (parent.width - label.width) / 2 - 8; height: 1; color: Theme.tokens.colors.border01 }
}
