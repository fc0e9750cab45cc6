// A member's roles as small tags folded to two lines behind "+N"; the tags are measured once, offstage, and
// every later width re-splits the lines from the stored sizes.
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
    // Measured widths, one per role; remeasured only when the number of roles changes.
    property var sizes: []
    readonly property var fold: sizes.length === roles.length
                                ? UserInfoRules.fold(sizes, width, spacing, expanded)
                                : ({ lines: 0, overflows: false, visible: roles.length })
    implicitHeight: flow.implicitHeight

    onRolesChanged: if (sizes.length !== roles.length) measure.measureAll()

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

    // The offstage pass: every tag laid out once, invisible, to read its width.
    Column {
        id: measure
        visible: false
        function measureAll() {
            const out = []
            for (let i = 0; i < probes.count; ++i) {
                const it = probes.itemAt(i)
                out.push(it ? it.width : 0)
            }
            root.sizes = out
        }
        Repeater {
            id: probes
            model: root.roles
            RoleTag { required property var modelData; role: modelData }
            onItemAdded: if (count === root.roles.length) Qt.callLater(measure.measureAll)
        }
    }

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
