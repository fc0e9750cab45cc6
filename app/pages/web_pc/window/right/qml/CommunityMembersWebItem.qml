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
    implicitHeight: content.height + 20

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
    // pass each time a reused row is refilled.
    Item {
        id: content
        y: 10
        width: parent.width
        height: Math.max(identity.height, roleCell.height, stateCell.height)
        readonly property real unit: (width - 36) / 9

        // The picture beside the name over the user name.
        Item {
            id: identity
            objectName: "memberIdentity"
            readonly property real namesHeight: memberName.height + username.height
            width: content.unit * 3
            height: Math.max(32, namesHeight)
            // The member page: what is done there comes back to this row.
            TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: row.openMemberPage(member.removed) }
            Avatar { url: member.avatar; size: 32; y: Math.round((parent.height - 32) / 2) }
            Text {
                id: memberName
                objectName: "memberName"
                x: 44
                y: Math.round((parent.height - identity.namesHeight) / 2)
                width: parent.width - 44
                elide: Text.ElideRight
                text: member.name
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                color: row.hasRole ? row.highestColor : Theme.tokens.colors.text01
            }
            Text {
                id: username
                x: 44
                y: memberName.y + memberName.height
                width: parent.width - 44
                elide: Text.ElideRight
                text: member.username
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text07
            }
        }

        // Each chip is made only while it shows: most members hold no role, and a community without roles offers
        // none, so most rows would carry three hidden chips.
        Flow {
            id: roleCell
            objectName: "roleCell"
            x: content.unit * 3 + 12
            width: content.unit * 3
            spacing: 4
            anchors.verticalCenter: parent.verticalCenter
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

        Text {
            id: stateCell
            objectName: "stateCell"
            x: content.unit * 6 + 24
            width: content.unit * 2
            anchors.verticalCenter: parent.verticalCenter
            text: member.muteText !== "" ? Tr.webPcMuteDuration(member.muteText) : Tr.webPcStateNormal
            font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.Medium }
            color: member.muteText !== "" ? Theme.tokens.colors.text04 : Theme.tokens.colors.primary03
        }
    }

    // Centred in the last column, which the content's cells leave free.
    WebIconButton {
        id: menuButton
        objectName: "memberMenuButton"
        x: content.x + content.width - (content.unit + size) / 2
        y: content.y + (content.height - size) / 2
        enabled: row.menu.length > 0
        opacity: enabled ? 1 : 0.38
        icon: 0xF182  // the font's "more"
        iconSize: 16
        size: 28
        onTap: () => member.openMenu(menuButton, memberMenu)
    }

    // One press area for both chips that open a menu; a press beside them is left to the list.
    MouseArea {
        x: content.x + roleCell.x
        y: content.y + roleCell.y
        width: roleCell.width
        height: roleCell.height
        hoverEnabled: true
        readonly property Item chip: chipAt(mouseX, mouseY)
        function chipAt(px, py) {
            const c = roleCell.childAt(px, py)
            return c === extra || c === addRoleChip ? c : null
        }
        cursorShape: chip ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: (mouse) => { mouse.accepted = chipAt(mouse.x, mouse.y) !== null }
        onClicked: (mouse) => {
            const c = chipAt(mouse.x, mouse.y)
            if (c) member.openMenu(c, c === extra ? allRolesMenu : roleMenu)
        }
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

    Rectangle {
        visible: !member.lastRow
        anchors.bottom: parent.bottom
        width: parent.width
        height: 0.5
        color: Theme.tokens.colors.line01
    }
}
