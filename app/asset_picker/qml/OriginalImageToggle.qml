// "Original image": a small circle, filled with a tick when on; a tap anywhere on it flips the picker's flag.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: toggle
    objectName: "originalImageToggle"
    required property QtObject picker
    implicitWidth: row.implicitWidth
    implicitHeight: 32
    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Rectangle {
            width: 18; height: 18; radius: 9
            anchors.verticalCenter: parent.verticalCenter
            color: toggle.picker.isOriginal ? Theme.tokens.colors.primary03 : "transparent"
            border.width: toggle.picker.isOriginal ? 0 : 1.5
            border.color: Theme.tokens.colors.icon03
            KvlIcon {
                anchors.centerIn: parent
                visible: toggle.picker.isOriginal
                codePoint: 0xF21F
                size: 12
                color: "white"
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Tr.pickerOriginalImage
            font.pixelSize: 14
            color: Theme.tokens.colors.text01
        }
    }
    TapHandler { onTapped: toggle.picker.isOriginal = !toggle.picker.isOriginal }
}
