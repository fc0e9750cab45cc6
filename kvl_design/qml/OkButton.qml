// The confirm button of the confirmation sheet; without a handler it closes the sheet with true.
import QtQuick
import Korvella.Design
import Korvella.L10n

AutoLoadingButton {
    id: control
    property bool dangerous: false
    property string label: ""
    signal closeSheet(var result)

    fallbackHandler: function() { control.closeSheet(true) }
    implicitWidth: Math.max(64, (busy ? 18 : text.implicitWidth) + 24)
    implicitHeight: 40

    contentItem: Item {
        LoadingIndicator {
            objectName: "okSpinner"
            anchors.centerIn: parent
            visible: control.busy
            size: 18
            strokeWidth: 2
            color: Theme.tokens.colors.icon01
        }
        Text {
            id: text
            objectName: "okLabel"
            anchors.centerIn: parent
            visible: !control.busy
            text: control.label.length > 0 ? control.label : Tr.ok
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.Medium
            color: control.dangerous ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text01
        }
    }
    background: Rectangle {
        radius: 8
        color: ButtonStyle.appOverlayColor(Theme.tokens, control.disabled, control.hovered, control.visualFocus,
                                           control.pressed)
    }
}
