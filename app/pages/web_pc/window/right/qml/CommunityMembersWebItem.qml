// One member of the member pane: name, roles with the add-role chip, the mute state and the row's menu.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.WebPc.Right

Item {
    id: member
    required property string communityId
    required property string userId
    required property string name
    required property string username
    required property string avatar
    required property bool bot
    required property real muteEnd
    property bool lastRow: false
    // Runs after a kick or a ban.
    property var removed: null
    readonly property alias state_: row

    // Rows scrolled past wait in the list's pool and come back as other members: a waiting row answers to no name.
    property bool pooled: false
    ListView.onPooled: {
        pooled = true
        menus.active = false
    }
    ListView.onReused: pooled = false
    objectName: pooled ? "" : "memberItem_" + userId

    CommunityMemberRow { id: row; communityId: member.communityId; userId: member.userId; avatar: member.avatar }

    // A binding the timer only ticks, so a reused row follows its new member's mute.
    property int muteTick: 0
    readonly property string muteText: muteTick >= 0 ? row.muteText(muteEnd) : ""
    Timer {
        running: member.muteText !== "" && !member.pooled
        interval: 1000
        repeat: true
        onTriggered: member.muteTick++
    }

    // Four columns of 3 : 3 : 2 : 1 units, 12 apart, each cell placed by hand: a positioner per row costs a layout
    // pass each time a reused row is refilled. The texts, the menu's glyph and the divider are the face's.
    readonly property real unit: (width - 36) / 9
    implicitHeight: face.contentHeight + 20
    CommunityMemberFace {
        id: face
        objectName: "memberFace"
        width: member.width
        height: member.height
        name: member.name
        roleColor: row.hasRole ? row.highestColor : "transparent"
        username: member.username
        stateText: member.muteText !== "" ? Tr.webPcMuteDuration(member.muteText) : Tr.webPcStateNormal
        muted: member.muteText !== ""
        chipsHeight: roleCell.item ? roleCell.item.height : 0
        menuEnabled: menuButton.enabled
        menuHovered: menuHover.hovered
        divider: !member.lastRow
        colors: Theme.tokens.colors
        fontFamily: Theme.controls.fontFamily
    }

    // The picture beside the name over the user name.
    Item {
        id: identity
        objectName: "memberIdentity"
        y: 10
        width: member.unit * 3
        height: face.identityHeight
        // The member page: what is done there comes back to this row.
        TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: row.openMemberPage(member.removed) }
        Avatar { url: member.avatar; size: 32; y: Math.round((parent.height - 32) / 2) }
    }

    // The chips are made only for a member with a role or in a community that offers roles: most rows of a
    // community without roles would carry a cell of hidden chips.
    Loader {
        id: roleCell
        x: member.unit * 3 + 12
        // The content's centre is the row's: 10 above it and 10 below.
        anchors.verticalCenter: parent.verticalCenter
        active: row.hasRole || row.communityHasRoles
        sourceComponent: roleChips
    }
    Component {
        id: roleChips
        Item {
            objectName: "roleCell"
            width: member.unit * 3
            height: chips.height
            Flow {
                id: chips
                width: parent.width
                spacing: 4
                // Each chip is made only while it shows.
                Loader {
                    active: row.hasRole
                    visible: active
                    sourceComponent: LineCardWidget {
                        objectName: "highestRoleChip"
                        icon: 61849
                        iconColor: row.highestColor
                        text: row.highestName
                        textColor: Theme.tokens.colors.text01
                    }
                }
                // The "+N" chip lists every role.
                Loader {
                    id: extra
                    active: row.extraChip !== ""
                    visible: active
                    sourceComponent: LineCardWidget {
                        objectName: "extraRolesChip"
                        text: row.extraChip
                        color: Theme.tokens.colors.fill02
                    }
                }
                // Whether roles are offered is the community's, not the member's.
                Loader {
                    id: addRoleChip
                    active: row.communityHasRoles
                    visible: active
                    sourceComponent: LineCardWidget {
                        objectName: "addRoleChip"
                        icon: 61944
                        borderColor: Theme.tokens.colors.line01
                        radius: 6
                    }
                }
            }
            // One press area for both chips that open a menu; a press beside them is left to the list.
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                readonly property Item chip: chipAt(mouseX, mouseY)
                function chipAt(px, py) {
                    const c = chips.childAt(px, py)
                    return c === extra || c === addRoleChip ? c : null
                }
                cursorShape: chip ? Qt.PointingHandCursor : Qt.ArrowCursor
                onPressed: (mouse) => { mouse.accepted = chipAt(mouse.x, mouse.y) !== null }
                onClicked: (mouse) => {
                    const c = chipAt(mouse.x, mouse.y)
                    if (c) member.openMenu(c, c === extra ? allRolesMenu : roleMenu)
                }
            }
        }
    }

    // The menu's press area over the glyph the face draws, centred in the last column.
    Item {
        id: menuButton
        objectName: "memberMenuButton"
        x: face.menuAt.x
        y: face.menuAt.y
        width: 28
        height: 28
        enabled: row.menu.length > 0
        HoverHandler { id: menuHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: member.openMenu(menuButton, memberMenu) }
    }

    // The row's menus are made on the first press, one at a time over the pressed chip or button: a long table
    // builds none.
    Loader { id: menus; active: false }
    function openMenu(anchor, menu) {
        const p = anchor.mapToItem(member, 0, 0)
        menus.x = p.x
        menus.y = p.y
        menus.width = anchor.width
        menus.height = anchor.height
        menus.sourceComponent = menu
        menus.active = true
        menus.item.toggle()
    }
    Component {
        id: allRolesMenu
        AppContextMenu { direction: 4; menuWidth: 220; items: row.roles }
    }
    Component {
        id: roleMenu
        UserRoleManagementContextMenu { communityId: member.communityId; userId: member.userId }
    }
    Component {
        id: memberMenu
        AppContextMenu {
            objectName: "memberMenu"
            direction: 4
            menuWidth: 220
            items: row.menu.map(e => Object.assign({}, e, { onTap: () => row.runMenuAction(e.key, member.removed) }))
        }
    }
}
