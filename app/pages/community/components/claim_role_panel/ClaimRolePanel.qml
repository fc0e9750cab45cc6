// "Claim Role Group": the banner that invites a member to answer the community's questions; a tap opens the
// answer dialog. It shows itself only while the questions apply and the roles are not claimed yet.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.ClaimRoles

Item {
    id: panel
    objectName: "claimRolePanel"
    property alias communityId: state.communityId
    property alias visitor: state.visitor
    readonly property bool shown: state.shown
    // The desktop's look (filled, no border); a phone and its browser draw it outlined in blue.
    readonly property bool landscape: ClaimRoles.landscape()
    visible: shown
    implicitHeight: shown ? box.height + (panel.landscape ? 16 : 0) : 0

    ClaimRolePanelState { id: state }

    Rectangle {
        id: box
        objectName: "claimRoleBanner"
        x: panel.landscape ? 8 : 0
        y: panel.landscape ? 8 : 0
        width: panel.width - 2 * x
        height: Math.max(icon.height, lines.height) + 16
        radius: 8
        color: panel.landscape ? Theme.tokens.colors.primary14 : "transparent"
        border.width: panel.landscape ? 0 : 1
        border.color: Theme.controls.schemePrimary
        Column {
            id: lines
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: box.width - 16 - icon.width - 8
            spacing: panel.landscape ? 0 : 4
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: Tr.crClaimRoleGroup
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Text {
                width: parent.width
                elide: Text.ElideRight
                opacity: panel.landscape ? 0.8 : 0.6
                text: Tr.crUnlockMore
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text01
            }
        }
        Item {
            id: icon
            width: panel.landscape ? 36 : 40
            height: width
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            KvlIcon { anchors.centerIn: parent; codePoint: 0xF199; size: 22; color: Theme.controls.schemePrimary }
        }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: state.open() }
    }
}
