// What shows in place of the camera picture when the scanner cannot scan: the reason, its details and the way out.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: root
    property string code: ""
    property string message: ""
    property string details: ""
    signal quit()
    signal openSettings()
    color: "black"

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        KvlIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 0xF135
            size: 48
            color: "white"
        }
        Text {
            objectName: "scannerErrorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.message
            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.Medium }
            color: "white"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.details.length > 0 ? root.details : " "
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: "white"
        }
        AppFilledButton {
            objectName: "scannerErrorButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 128
            label: root.code === "permissionDenied" ? Tr.scanGoToSettings : Tr.scanQuit
            pressHandler: () => {
                if (root.code === "permissionDenied") root.openSettings()
                else root.quit()
            }
        }
    }
}
