// "password strength:" and a chip of the level; no chip before the first keystroke.
import QtQuick
import Korvella.Design
import Korvella.L10n

Row {
    id: meter
    // -1 none, 0 low, 1 medium, 2 strong.
    property int level: -1
    spacing: 4
    Text {
        text: Tr.passwordStrength
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.tokens.colors.text03
        anchors.verticalCenter: parent.verticalCenter
    }
    Rectangle {
        objectName: "strengthChip"
        visible: meter.level >= 0
        height: 20
        radius: 10
        width: chipLabel.implicitWidth + 20
        color: meter.level === 2 ? Theme.tokens.colors.primary02 : meter.level === 1 ? Theme.tokens.colors.primary03
                                                                                   : Theme.tokens.colors.primary04
        anchors.verticalCenter: parent.verticalCenter
        Text {
            id: chipLabel
            objectName: "strengthLabel"
            anchors.centerIn: parent
            text: meter.level === 2 ? Tr.strengthStrong : meter.level === 1 ? Tr.strengthMedium : Tr.strengthLow
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text05
        }
    }
}
