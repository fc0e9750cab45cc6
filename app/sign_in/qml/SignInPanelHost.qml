// Shows the sign-in logic's tip or confirmation over the page: title, text with
// its highlighted part, and the buttons; the answer goes back to the logic.
import QtQuick
import Korvella.Design
import Korvella.SignIn

Rectangle {
    id: host
    objectName: "signInPanel"
    anchors.fill: parent
    visible: SignInPanels.open
    color: "#66000000"
    z: 100
    MouseArea { anchors.fill: parent }  // the page below takes no taps meanwhile

    Rectangle {
        width: 420
        height: content.implicitHeight + 48
        anchors.centerIn: parent
        radius: 16
        color: Theme.tokens.colors.background01
        Column {
            id: content
            x: 24; y: 24
            width: parent.width - 48
            spacing: 16
            KvlIcon {
                visible: SignInPanels.warningIcon
                codePoint: 0xF135
                size: 40
                color: Theme.tokens.colors.orangePrimary
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Text {
                objectName: "panelTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: SignInPanels.title
                font.family: Theme.controls.fontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Text {
                objectName: "panelText"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: SignInText.highlighted(SignInPanels.text, SignInPanels.highlight, Theme.tokens.colors.primary02)
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.text02
            }
            Row {
                width: parent.width
                spacing: 12
                AppOutlinedButton {
                    objectName: "panelCancel"
                    visible: SignInPanels.cancelText.length > 0
                    width: (parent.width - 12) / 2
                    label: SignInPanels.cancelText
                    pressHandler: () => SignInPanels.answer(false)
                }
                AppFilledButton {
                    objectName: "panelOk"
                    width: SignInPanels.cancelText.length > 0 ? (parent.width - 12) / 2 : parent.width
                    label: SignInPanels.okText
                    pressHandler: () => SignInPanels.answer(true)
                }
            }
        }
    }
}
