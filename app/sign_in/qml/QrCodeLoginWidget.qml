// The QR-code sign-in beside the password form: the code to scan, its progress, and who scanned it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Opening
import Korvella.SignIn

Item {
    id: panel
    objectName: "qrCodeLoginWidget"
    width: 291
    implicitHeight: column.implicitHeight

    // The model's states: loading 0, waiting 1, scan 2, expired 3; -1 before the first request.
    readonly property int state: qr.state
    readonly property alias model: qr
    readonly property color coverColor: Theme.dark ? Theme.tokens.colors.background02 : Theme.tokens.colors.background03

    QrCodeLoginModel { id: qr; objectName: "qrCodeLogin" }
    Component.onCompleted: qr.start()
    Component.onDestruction: qr.stop()

    Column {
        id: column
        width: parent.width
        spacing: 16

        // The code, or the scanned user in its place.
        Item {
            width: parent.width
            height: 192
            Rectangle {
                id: qrBox
                objectName: "qrBox"
                visible: panel.state !== 2
                anchors.centerIn: parent
                width: 192; height: 192
                radius: 12
                color: "white"
                border.width: 1
                border.color: Theme.tokens.colors.border01
                QrCode {
                    id: qrImage
                    objectName: "qrImage"
                    anchors.centerIn: parent
                    width: 168; height: 168
                    margin: 0
                    text: qr.content
                    // The quiet zone is the white box around it.
                    Rectangle {
                        anchors.centerIn: parent
                        width: 40; height: 40
                        radius: 8
                        color: "white"
                        visible: qr.content !== ""
                        Image {
                            anchors.centerIn: parent
                            width: 32; height: 32
                            sourceSize: Qt.size(64, 64)
                            source: "assets/svg/Logo icon.svg"
                        }
                    }
                }
                Rectangle {
                    objectName: "qrLoading"
                    visible: panel.state === 0
                    anchors.centerIn: parent
                    width: 160; height: 160
                    color: panel.coverColor
                    LoadingIndicator { anchors.centerIn: parent; size: 32 }
                }
                Rectangle {
                    objectName: "qrExpired"
                    visible: panel.state === 3
                    anchors.centerIn: parent
                    width: 160; height: 160
                    color: Qt.rgba(panel.coverColor.r, panel.coverColor.g, panel.coverColor.b, 215 / 255)
                    Text {
                        anchors.centerIn: parent
                        text: Tr.qrLoginRefresh
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.primary02
                    }
                    MouseArea {
                        objectName: "qrRefresh"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: qr.refresh()
                    }
                }
            }
            Item {
                objectName: "qrScanned"
                visible: panel.state === 2
                anchors.centerIn: parent
                width: 96; height: 96
                Avatar {
                    anchors.fill: parent
                    size: 96
                    url: qr.avatar
                }
                QrScanSuccessMark {
                    id: mark
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: -6
                    playing: panel.state === 2
                }
            }
        }

        Text {
            objectName: "qrTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: panel.state === 2 ? Tr.qrLoginCheckPhone : Tr.qrLoginTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "qrLine"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: panel.state === 2 ? qr.loggingInMarkup()
                                    : SignInText.highlighted(Tr.qrLoginUseApp("Korvella"), "Korvella",
                                                             Theme.tokens.colors.primary02)
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text03
        }
        AppLinkButton {
            objectName: "qrRescan"
            visible: panel.state === 2
            anchors.horizontalCenter: parent.horizontalCenter
            label: Tr.qrLoginNotMe
            pressHandler: () => qr.rescan()
        }
    }
}
