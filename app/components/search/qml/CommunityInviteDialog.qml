// The community's "Invite Members" in a plain dialog: the invite panel for the route's community and channel.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: page
    objectName: "communityInviteDialog"
    readonly property alias widget: widget
    implicitWidth: 576
    implicitHeight: 628
    width: implicitWidth
    height: implicitHeight

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }

    Text {
        id: title
        objectName: "communityInviteTitle"
        text: Tr.inviteMembersTitle
        font.family: Theme.controls.fontFamily
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    SearchFriendWidget {
        id: widget
        anchors.top: title.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        Component.onCompleted: {
            const p = page.routePage()
            if (p) pageKey = p.pageKey
        }
        onCloseRequested: DialogHost.popRoute(page)
    }
}
