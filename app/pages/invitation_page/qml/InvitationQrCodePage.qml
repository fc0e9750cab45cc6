// The QR code of an invitation's link, with the community's icon, name and members, for a phone to scan.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.InvitationPage

QrCodePageScaffold {
    id: page
    objectName: "invitationQrCodePage"
    property string code
    readonly property alias model: qr
    codeData: qr.link.length > 0 ? qr.link : null
    title: qr.title

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }

    InvitationQrModel {
        id: qr
        code: page.code
        Component.onCompleted: {
            const p = page.routePage()
            if (p && page.code === "") pageKey = p.pageKey
        }
    }

    // The standard page has no bar of its own to leave by.
    MouseArea {
        objectName: "invitationQrClose"
        z: 2
        width: 32
        height: 32
        anchors { top: parent.top; right: parent.right; topMargin: 8; rightMargin: 12 }
        cursorShape: Qt.PointingHandCursor
        onClicked: DialogHost.popRoute(page)
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A6; size: 20; color: Theme.tokens.colors.text01 }
    }

    topView: Item {
        width: 84
        height: qr.hasCommunity ? 84 : 72
        Rectangle {
            objectName: "invitationQrAvatar"
            visible: qr.hasCommunity
            anchors.centerIn: parent
            width: 84
            height: 84
            radius: 16
            color: Theme.tokens.colors.fill04
            border.width: 6
            border.color: "white"
            CommunityIcon {
                anchors.centerIn: parent
                size: 72
                radius: 12
                icon: qr.communityIcon
                name: qr.communityName
            }
        }
    }
    header: Column {
        width: 280
        spacing: 4
        Item { visible: !qr.hasCommunity; width: 1; height: 16 }
        Text {
            objectName: "invitationQrName"
            visible: qr.hasCommunity
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: qr.communityName
            font.family: Theme.controls.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Row {
            objectName: "invitationQrMembers"
            visible: qr.hasCommunity
            anchors.horizontalCenter: parent.horizontalCenter
            Text { text: qr.membersBefore; font.family: Theme.controls.fontFamily; font.pixelSize: 14; color: Theme.tokens.colors.text03 }
            Text {
                objectName: "invitationQrCount"
                text: qr.membersCount
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.primary01
            }
            Text { text: qr.membersAfter; font.family: Theme.controls.fontFamily; font.pixelSize: 14; color: Theme.tokens.colors.text03 }
        }
    }
    footer: Rectangle {
        objectName: "invitationQrFooter"
        width: footerText.implicitWidth + 32
        height: 32
        radius: 16
        color: "transparent"
        border.width: 1
        border.color: Theme.tokens.colors.border05
        Text {
            id: footerText
            anchors.centerIn: parent
            text: Tr.invitationScanToJoin
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text02
        }
    }
}
