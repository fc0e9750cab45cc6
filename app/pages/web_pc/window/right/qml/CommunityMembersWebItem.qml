// One member of the member pane: name, roles with the add-role chip, the mute state and the row's menu.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.WebPc.Right

Item {
    id: item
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
        allRoles.active = false
        roleMenu.active = false
        menu.active = false
    }
    ListView.onReused: pooled = false
    objectName: pooled ? "" : "memberItem_" + userId
    implicitHeight: content.implicitHeight + 20

    CommunityMemberRow { id: row; communityId: item.communityId; userId: item.userId; avatar: item.avatar }

    // A binding the timer only ticks, so a reused row follows its new member's mute.
    property int muteTick: 0
    readonly property string muteText: muteTick >= 0 ? row.muteText(muteEnd) : ""
    Timer {
        running: item.muteText !== "" && !item.pooled
        interval: 1000
        repeat: true
        onTriggered: item.muteTick++
    }

    Row {
        id: content
        y: 10
        width: parent.width
        spacing: 12
        readonly property real unit: (width - 36) / 9

        Row {
            objectName: "memberIdentity"
            width: content.unit * 3
            spacing: 12
            // The member page: what is done there comes back to this row.
            TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: row.openMemberPage(item.removed) }
            Avatar { url: item.avatar; size: 32; anchors.verticalCenter: parent.verticalCenter }
            Column {
                width: parent.width - 44
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    objectName: "memberName"
                    width: parent.width
                    elide: Text.ElideRight
                    text: item.name
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                    color: row.hasRole ? row.highestColor : Theme.tokens.colors.text01
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: item.username
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text07
                }
            }
        }

        Flow {
            objectName: "roleCell"
            width: content.unit * 3
            spacing: 4
            anchors.verticalCenter: parent.verticalCenter
            LineCardWidget {
                objectName: "highestRoleChip"
                visible: row.hasRole
                icon: 61849
                iconColor: row.highestColor
                text: row.highestName
                textColor: Theme.tokens.colors.text01
            }
            // The "+N" chip lists every role; its menu is made on the first press.
            Item {
                objectName: "allRolesMenu"
                visible: row.extraChip !== ""
                width: extra.width
                height: extra.height
                LineCardWidget {
                    id: extra
                    objectName: "extraRolesChip"
                    text: row.extraChip
                    color: Theme.tokens.colors.fill02
                }
                Loader {
                    id: allRoles
                    anchors.fill: parent
                    active: false
                    sourceComponent: AppContextMenu { direction: 4; menuWidth: 220; items: row.roles }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        allRoles.active = true
                        allRoles.item.toggle()
                    }
                }
            }
            // The add-role chip; its role menu, with the member's and the roles' subscriptions, is made on the
            // first press: a long table builds none. Whether roles are offered is the community's, not the member's.
            Item {
                id: addRole
                objectName: "addRoleMenu"
                readonly property bool empty: !row.communityHasRoles
                readonly property string communityId: item.communityId
                readonly property string userId: item.userId
                visible: row.communityHasRoles
                width: addRoleChip.width
                height: addRoleChip.height
                LineCardWidget {
                    id: addRoleChip
                    objectName: "addRoleChip"
                    icon: 61944
                    borderColor: Theme.tokens.colors.line01
                    radius: 6
                    opacity: addRole.empty ? 0.38 : 1
                }
                Loader {
                    id: roleMenu
                    anchors.fill: parent
                    active: false
                    // Through the chip's own names: inside a Loader's component, `item` is the Loader's.
                    sourceComponent: UserRoleManagementContextMenu {
                        communityId: addRole.communityId
                        userId: addRole.userId
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: addRole.empty ? Qt.ArrowCursor : Qt.PointingHandCursor
                    onClicked: {
                        if (addRole.empty) return
                        roleMenu.active = true
                        roleMenu.item.toggle()
                    }
                }
            }
        }

        Text {
            objectName: "stateCell"
            width: content.unit * 2
            anchors.verticalCenter: parent.verticalCenter
            text: item.muteText !== "" ? Tr.webPcMuteDuration(item.muteText) : Tr.webPcStateNormal
            font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.Medium }
            color: item.muteText !== "" ? Theme.tokens.colors.text04 : Theme.tokens.colors.primary03
        }

        Item {
            width: content.unit
            height: 28
            anchors.verticalCenter: parent.verticalCenter
            WebIconButton {
                id: menuButton
                objectName: "memberMenuButton"
                anchors.centerIn: parent
                enabled: row.menu.length > 0
                opacity: enabled ? 1 : 0.38
                icon: 0xF182  // the font's "more"
                iconSize: 16
                size: 28
                onTap: () => {
                    menu.active = true
                    menu.item.toggle()
                }
            }
            // Made on the first press: a long table builds no menus.
            Loader {
                id: menu
                anchors.fill: menuButton
                active: false
                sourceComponent: AppContextMenu {
                    objectName: "memberMenu"
                    direction: 4
                    menuWidth: 220
                    items: row.menu.map(e => Object.assign({}, e, { onTap: () => row.runMenuAction(e.key, item.removed) }))
                }
            }
        }
    }

    Rectangle {
        visible: !item.lastRow
        anchors.bottom: parent.bottom
        width: parent.width
        height: 0.5
        color: Theme.tokens.colors.line01
    }
}
