// "Invite friends to join <community>": the note on the welcome channel a newcomer lands in, and the invite
// panel with the community's link and the conversations to send it to.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.InvitationPage

Item {
    id: page
    // The objectName and `widget` of the invite dialog this page replaces, which the walks look for.
    objectName: "communityInviteDialog"
    property string communityId
    property string channelId
    readonly property alias widget: widget
    readonly property alias header: header
    implicitWidth: 480
    implicitHeight: 720
    width: implicitWidth
    height: implicitHeight

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }

    CommunityInviteHeader {
        id: header
        communityId: page.communityId
        Component.onCompleted: {
            const p = page.routePage()
            if (p && page.communityId === "") pageKey = p.pageKey
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.tokens.colors.fill04
        border.width: 1
        border.color: Theme.tokens.colors.border05
    }
    MouseArea {
        objectName: "communityInviteClose"
        z: 1
        width: 28
        height: 28
        anchors { top: parent.top; right: parent.right; topMargin: 16; rightMargin: 16 }
        cursorShape: Qt.PointingHandCursor
        onClicked: DialogHost.popRoute(page)
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A6; size: 20; color: Theme.tokens.colors.text01 }
    }
    Column {
        id: lines
        x: 32
        y: 32
        width: parent.width - 64
        spacing: 8
        Text {
            objectName: "communityInviteTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: header.title
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "communityInviteNote"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: header.note
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.text03
        }
    }
    SearchFriendWidget {
        id: widget
        anchors { top: lines.bottom; topMargin: 16; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 32 }
        communityId: page.communityId
        channelId: page.channelId
        Component.onCompleted: {
            const p = page.routePage()
            if (p && page.communityId === "") pageKey = p.pageKey
        }
        onCloseRequested: DialogHost.popRoute(page)
    }
}
