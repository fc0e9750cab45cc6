// A member's role menu around a trigger: one checkbox entry per role the member can be given, which stays open
// while roles are toggled. Without entries the trigger is drawn disabled and does nothing.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Right

AppContextMenu {
    id: root
    property alias communityId: roles.communityId
    property alias userId: roles.userId
    readonly property alias roles: roles
    readonly property bool empty: roles.empty
    // Builds the trigger; given `empty`.
    property Component trigger: null

    objectName: "userRoleMenu"
    direction: 4  // below, left-aligned
    menuWidth: 220
    cursorShape: empty ? Qt.ArrowCursor : Qt.PointingHandCursor
    items: roles.entries.map(e => Object.assign({}, e, { onTap: () => roles.toggle(e.roleId) }))

    UserRoleMenu { id: roles }

    Loader {
        id: triggerLoader
        property bool empty: root.empty
        sourceComponent: root.trigger
    }
    MouseArea {
        objectName: "userRoleMenuTap"
        anchors.fill: triggerLoader
        cursorShape: root.empty ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: if (!root.empty) root.toggle()
    }
}
