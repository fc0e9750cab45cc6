// A community's settings hub: the icon and name, then "Community Overview" and "Member Management" rows,
// each opening one administration page. Which rows show follows the user's community bits; an absent
// community (left meanwhile) shows nothing at all.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunitySettings

Rectangle {
    id: page
    objectName: "communitySettingsPage"
    property string communityId: ""
    readonly property alias model: hub
    color: Theme.tokens.colors.background02
    Component.onCompleted: if (communityId.length === 0) communityId = hub.routeCommunityId()

    CommunitySettingsPageModel { id: hub; communityId: page.communityId }

    Item {
        anchors.fill: parent
        visible: hub.found

        SubtitleAppBar {
            id: bar
            objectName: "communitySettingsAppBar"
            width: parent.width
            title: Tr.csHubTitle
            backgroundColor: "transparent"
            leading: Component { ConditionalBackButton { unchanged: true } }
        }

        Flickable {
            objectName: "communitySettingsScroll"
            anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            contentHeight: body.implicitHeight
            clip: true
            Column {
                id: body
                x: 16
                width: parent.width - 32
                Item { width: 1; height: 32 }
                PermissionBuilder {
                    id: iconGate
                    objectName: "communityIconGate"
                    anchors.horizontalCenter: parent.horizontalCenter
                    communityId: page.communityId
                    permissions: [Permission.ManageCommunity]
                    width: 72
                    CommunityIcon {
                        objectName: "communitySettingsIcon"
                        name: hub.name
                        icon: hub.icon
                        size: 72
                        radius: 12
                    }
                    Rectangle {
                        objectName: "communityIconEditBadge"
                        visible: iconGate.granted
                        x: 72 - width + 16 - 8
                        y: -16 + 8
                        width: 24
                        height: 24
                        radius: 12
                        color: Theme.tokens.colors.fill04
                        border { width: 1; color: Theme.tokens.colors.background02 }
                        KvlIcon { anchors.centerIn: parent; codePoint: 61867; size: 14; color: Theme.tokens.colors.icon01 }
                    }
                    MouseArea {
                        objectName: "communityIconTap"
                        width: 72
                        height: 72
                        enabled: iconGate.granted
                        onClicked: hub.pickIcon()
                    }
                }
                Item { width: 1; height: 8 }
                Text {
                    objectName: "communitySettingsName"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: hub.name
                    font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.Medium }
                    color: Theme.tokens.colors.text01
                }
                Item { width: 1; height: 16 }
                CommunitySettingsSection {
                    objectName: "overviewSection"
                    width: parent.width
                    title: Tr.csHubSectionOverview
                    entries: hub.overviewRows
                    onOpened: (key) => hub.openRow(key)
                }
                Item { width: 1; height: 16 }
                CommunitySettingsSection {
                    objectName: "membersSection"
                    width: parent.width
                    title: Tr.csHubSectionMembers
                    entries: hub.memberRows
                    onOpened: (key) => hub.openRow(key)
                }
                Item { width: 1; height: 16 }
            }
        }
    }
}
