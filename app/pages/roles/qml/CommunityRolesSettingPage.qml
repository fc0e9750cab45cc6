// "Community Roles": the everyone and owner entries, the roles with their member counts, and the ways to
// create, edit and order them.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

Rectangle {
    id: page
    objectName: "communityRolesSettingPage"
    property string communityId: ""
    readonly property alias model: roles
    color: Theme.tokens.colors.background02
    Component.onCompleted: if (communityId.length === 0) communityId = roles.routeCommunityId()

    CommunityRolesPage { id: roles; communityId: page.communityId }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.rlCommunityRoles
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
        actions: [AppBarAction { objectName: "rolesCreate"; text: Tr.rlCreate; tapHandler: function() { roles.openCreate() } }]
    }

    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: body.implicitHeight + 24
        clip: true
        Column {
            id: body
            x: 16
            width: parent.width - 32
            spacing: 12
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: Tr.rlListIntro
                font { family: Theme.controls.fontFamily; pixelSize: 13 }
                color: Theme.tokens.colors.text03
            }
            FormSection {
                width: parent.width
                RoleListRow {
                    objectName: "rolesEveryone"
                    badge: true
                    roleColor: Theme.tokens.colors.icon01
                    title: Tr.rlEveryone
                    subtitle: Tr.rlEveryoneSubtitle
                    tapHandler: function() { roles.openEveryone() }
                }
                RoleListRow {
                    objectName: "rolesOwner"
                    badge: true
                    roleColor: Theme.tokens.colors.icon01
                    title: Tr.rlOwner
                    subtitle: Tr.rlOwnerSubtitle
                    tapHandler: function() { roles.openOwner() }
                }
            }
            Item {
                width: parent.width
                height: 28
                Text {
                    objectName: "rolesHeading"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.rlRolesCount(roles.rows.count)
                    font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.Medium }
                    color: Theme.tokens.colors.text02
                }
                AppLinkButton {
                    objectName: "rolesEdit"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    label: Tr.rlEdit
                    pressHandler: () => roles.openReorder()
                }
            }
            Text {
                objectName: "rolesEmpty"
                visible: roles.rows.count === 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                topPadding: 24
                text: Tr.rlNoRoles
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text03
            }
            FormSection {
                visible: roles.rows.count > 0
                width: parent.width
                Repeater {
                    model: roles.rows
                    RoleListRow {
                        required property string roleId
                        required property string name
                        required roleColor
                        required subtitle
                        objectName: "roleRow_" + name
                        width: parent ? parent.width : 0
                        title: name
                        tapHandler: function() { roles.openRole(roleId) }
                    }
                }
            }
        }
    }
}
