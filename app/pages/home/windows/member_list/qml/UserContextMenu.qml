// The right-click menu of a person around an avatar, a name, a row or a call tile. Its entries are read when it
// opens (so a screen full of avatars builds none), and again when the user's community data arrives while it is
// open. A user without a record gets no menu.
import QtQuick
import Korvella.Design
import Korvella.Home.MemberList

AppContextMenu {
    id: root
    property string userId: ""
    property string channelId: ""
    property string communityId: ""
    // A call tile's participant {id, mute, deafen, contentShare}; unset for the user menu.
    property var participant: undefined
    // A member listed in a call: the menu of the user's participant in the current call.
    property bool callMember: false
    // False leaves the element without a menu (a placeholder row, a masked member).
    property bool active: true
    readonly property bool opened: effectiveOpen
    // A right click is about to open the menu: the holder may store the user the menu reads.
    signal aboutToOpen()

    objectName: "userContextMenu"
    triggerMode: AppContextMenu.Manual
    direction: 10
    menuWidth: 220

    function entries() {
        const participant = root.participant !== undefined ? root.participant
            : root.callMember ? UserContextMenuController.participantOf(root.userId) : undefined
        const raw = participant !== undefined
            ? UserContextMenuController.callEntries(root.userId, root.channelId, root.communityId, participant)
            : UserContextMenuController.entries(root.userId, root.channelId, root.communityId)
        const user = root.userId, channel = root.channelId, community = root.communityId
        return raw.map(e => e.isDivider ? e : e.children ? Object.assign({}, e, {
            // The roles stay open while several are toggled; read-only ones do nothing.
            children: e.children.map(c => Object.assign({}, c, { onTap: () => {
                if (e.editable) {
                    UserContextMenuController.toggleRole(community, user, c.roleId)
                    root.items = root.entries()
                }
            } }))
        }) : Object.assign({}, e, { onTap: () => {
            if (participant !== undefined)
                UserContextMenuController.runCall(user, channel, community, participant, e.action)
            else
                UserContextMenuController.run(user, channel, community, e.action)
        } }))
    }
    // Opens at a point of this menu's own box; nothing opens without entries.
    function openAt(x, y) {
        const list = entries()
        if (list.length === 0)
            return false
        items = list
        openAtPointerPosition(x, y)
        UserContextMenuController.refresh(root.userId, root.communityId)
        return true
    }

    Connections {
        target: UserContextMenuController
        function onUserUpdated(id) {
            if (root.opened && id === root.userId)
                root.items = root.entries()
        }
    }

    MouseArea {
        objectName: "userContextMenuArea"
        z: 1
        anchors.fill: parent
        enabled: root.active
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onPressed: (mouse) => {
            if (root.effectiveOpen) {
                root.close()
            } else {
                root.aboutToOpen()
                root.openAt(mouse.x, mouse.y)
            }
        }
    }
}
