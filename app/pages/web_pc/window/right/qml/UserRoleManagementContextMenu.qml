// A member's role menu around a trigger: one checkbox entry per role the member can be given, which stays open
// while roles are toggled. Without entries the trigger is drawn disabled and does nothing.
// The menu and its entries are made on the first press, so a long table of triggers builds none; until then
// `offersRoles`, which the host knows already, says whether the trigger is live.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Right

Item {
    id: root
    property string communityId
    property string userId
    property bool offersRoles: true
    // The menu's entries once made, else null.
    readonly property UserRoleMenu roles: menu.item ? menu.item.roles : null
    readonly property bool empty: roles ? roles.empty : !offersRoles
    // Builds the trigger; given `empty`.
    property Component trigger: null

    objectName: "userRoleMenu"
    implicitWidth: triggerLoader.implicitWidth
    implicitHeight: triggerLoader.implicitHeight

    Loader {
        id: triggerLoader
        property bool empty: root.empty
        sourceComponent: root.trigger
    }
    Loader {
        id: menu
        anchors.fill: triggerLoader
        active: false
        sourceComponent: AppContextMenu {
            readonly property alias roles: entries
            direction: 4  // below, left-aligned
            menuWidth: 220
            cursorShape: root.empty ? Qt.ArrowCursor : Qt.PointingHandCursor
            items: entries.entries.map(e => Object.assign({}, e, { onTap: () => entries.toggle(e.roleId) }))
            UserRoleMenu { id: entries; communityId: root.communityId; userId: root.userId }
        }
    }
    MouseArea {
        objectName: "userRoleMenuTap"
        anchors.fill: triggerLoader
        cursorShape: root.empty ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: {
            if (root.empty) return
            menu.active = true
            if (!root.empty) menu.item.toggle()
        }
    }
}
