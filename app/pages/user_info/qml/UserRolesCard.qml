// A member's roles as small tags folded to two lines behind "+N"; the names are measured once, offstage, and
// every later width re-splits the lines from the stored sizes (a long name elides to the card's width).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.UserInfo

Item {
    id: root
    objectName: "userRolesCard"
    property var roles: []
    property real spacing: 8
    property real runSpacing: 8
    property real tagHeight: 24
    property bool expanded: false
    // Measured widths, one per role, taken again whenever the roles change.
    property var sizes: []
    readonly property var fold: sizes.length === roles.length
                                ? UserInfoRules.fold(width > 8 ? sizes.map(w => Math.min(w, width - 8)) : sizes, width,
                                                     spacing, expanded)
                                : ({ lines: 0, overflows: false, visible: roles.length })
    implicitHeight: flow.implicitHeight

    onRolesChanged: measureAll()

    component RoleTag: Rectangle {
        id: tag
        required property var role
        height: root.tagHeight
        width: tagRow.implicitWidth + 16
        radius: 4
        color: Theme.tokens.colors.fill01
        border.width: 1
        border.color: Theme.tokens.colors.border01
        Row {
            id: tagRow
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KvlIcon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF199
                size: 16
                color: tag.role.color ? tag.role.color : Theme.tokens.colors.text03
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tag.role.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                width: root.width > 42 ? Math.min(implicitWidth, root.width - 42) : implicitWidth
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: Theme.tokens.colors.text01
            }
        }
    }

    // The offstage pass: each name's advance read once from the text layout alone, no tag built for it; a tag is
    // its text and a fixed 34 (padding, icon and gap).
    TextMetrics {
        id: metrics
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
    }
    function measureAll() {
        const out = []
        for (let i = 0; i < roles.length; ++i) {
            metrics.text = roles[i].name
            out.push(Math.ceil(metrics.advanceWidth) + 34)
        }
        sizes = out
    }
    Component.onCompleted: if (sizes.length !== roles.length) measureAll()

    Flow {
        id: flow
        width: parent.width
        spacing: root.spacing
        Repeater {
            model: root.roles.slice(0, root.fold.visible)
            RoleTag { required property var modelData; role: modelData; objectName: "roleTag" }
        }
        Rectangle {
            id: toggle
            objectName: root.expanded ? "rolesFoldTag" : "rolesMoreTag"
            visible: root.fold.overflows
            height: root.tagHeight
            width: Math.max(32, toggleText.implicitWidth + 16)
            radius: 4
            color: Theme.tokens.colors.fill01
            border.width: 1
            border.color: Theme.tokens.colors.border01
            Text {
                id: toggleText
                anchors.centerIn: parent
                visible: !root.expanded
                text: "+" + (root.roles.length - root.fold.visible)
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: Theme.tokens.colors.text02
            }
            KvlIcon {
                anchors.centerIn: parent
                visible: root.expanded
                codePoint: 0xF10E
                size: 16
                color: Theme.tokens.colors.text02
            }
            KvlTooltip {
                anchors.fill: parent
                message: root.expanded ? Tr.userInfoFoldRoles : Tr.userInfoViewAllRoles
            }
            TapHandler {
                cursorShape: Qt.PointingHandCursor
                onTapped: root.expanded = !root.expanded
            }
        }
    }
}
