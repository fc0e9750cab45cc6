// "Invite Friends" for a public channel (with the right to invite), "Manage Channel Access" for a private one.
import QtQuick
import Korvella.Components
import Korvella.L10n

ListItemWithChevron {
    id: root
    objectName: "memberAccessItem"
    required property QtObject head
    visible: head.access !== ""
    height: visible ? implicitHeight : 0
    title: head.access === "invite" ? Tr.memberHeadInviteFriends : Tr.memberHeadManageAccess
    tapHandler: () => root.head.openAccess()
}
