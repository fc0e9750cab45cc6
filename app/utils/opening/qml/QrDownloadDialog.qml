// The invitation to use the mobile app: a headline and the codes of its two store pages.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Opening

FocusScope {
    id: dialog
    objectName: "qrDownloadDialog"
    property bool isDefaultStyle: false
    property string appStoreUrl: ""
    property string googlePlayUrl: ""
    property real cardWidth: 600
    implicitWidth: 600
    implicitHeight: 420
    focus: true
    Keys.onEscapePressed: DialogHost.popRoute(dialog)

    Rectangle { anchors.fill: parent; radius: 16; color: Theme.tokens.colors.primary01 }
    Item {
        x: 32
        width: 360; height: 86
        Text {
            objectName: "qrDownloadHeadline"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 16 }
            wrapMode: Text.Wrap
            text: dialog.isDefaultStyle ? Tr.qrDownloadScanToInstall : Tr.qrDownloadMobileOnly
            font.pixelSize: 16; font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
    }
    AppIconButton {
        objectName: "qrDownloadClose"
        anchors { top: parent.top; right: parent.right; margins: 15 }
        glyph: 0xF1A6
        iconSize: 20
        tapHandler: function() { DialogHost.popRoute(dialog) }
    }
    Image {
        objectName: "qrDownloadSayHello"
        anchors { top: parent.top; topMargin: 16; right: parent.right; rightMargin: 86 }
        width: 42; height: 72
        sourceSize: Qt.size(42, 72)
        source: "Img_SayHello.svg"
    }
    Rectangle {
        anchors { fill: parent; leftMargin: 32; rightMargin: 32; bottomMargin: 32; topMargin: 84 }
        radius: 12
        color: Theme.tokens.colors.fill04
        Column {
            anchors.centerIn: parent
            spacing: 20
            Text {
                visible: !dialog.isDefaultStyle
                anchors.horizontalCenter: parent.horizontalCenter
                text: Tr.qrDownloadScanQrToInstall
                font.pixelSize: 14
                color: Theme.tokens.colors.text03
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                StoreQrCard { width: 228; label: Tr.qrDownloadIos; url: dialog.appStoreUrl; glyph: 0xF2E1 }
                StoreQrCard { width: 228; label: Tr.qrDownloadAndroid; url: dialog.googlePlayUrl; glyph: 0xF2E2 }
            }
        }
    }
    // Over the panel's edge, as if waving from behind it.
    Image {
        objectName: "qrDownloadHand"
        anchors { top: parent.top; topMargin: 75; right: parent.right; rightMargin: 176 }
        width: 20; height: 14
        sourceSize: Qt.size(20, 14)
        source: "Img_SayHello_Hand.svg"
    }
}
