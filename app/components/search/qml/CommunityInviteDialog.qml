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

    // The route's dialog leaves the card to a screen that sizes itself.
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.tokens.colors.fill04
        border.width: 1
        border.color: Theme.tokens.colors.border05
    }
    Text {
        id: title
        x: 32
        y: 32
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
        anchors.margins: 32
        Component.onCompleted: {
            const p = page.routePage()
            if (p) pageKey = p.pageKey
        }
        onCloseRequested: DialogHost.popRoute(page)
    }
}
