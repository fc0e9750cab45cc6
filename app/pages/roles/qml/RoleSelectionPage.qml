// The role picker of a channel's permissions: the roles without an overwrite there; a submitted search narrows
// them by name; a tap gives the role an overwrite and opens its editor.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

Rectangle {
    id: page
    objectName: "roleSelectionPage"
    readonly property alias model: pick
    color: Theme.tokens.colors.background02
    RoleSelectionPageModel { id: pick }

    Row {
        id: bar
        x: 8
        y: 6
        width: parent.width - 16
        height: 40
        spacing: 8
        ConditionalBackButton { unchanged: true; anchors.verticalCenter: parent.verticalCenter }
        UiSearch {
            objectName: "roleSearch"
            width: parent.width - 56
            anchors.verticalCenter: parent.verticalCenter
            hintText: Tr.rlSearch
            onSubmitted: (text) => pick.search(text)
        }
    }
    NoSearchResultsWidget {
        objectName: "noRoles"
        visible: pick.rows.count === 0
        anchors.centerIn: parent
        width: parent.width
        message: Tr.rlNoRolesFound
    }
    ListView {
        objectName: "roleSelectionList"
        anchors { top: bar.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16 }
        clip: true
        model: pick.rows
        delegate: RoleListRow {
            required property string roleId
            required property string name
            required roleColor
            objectName: "pickRole_" + name
            width: ListView.view.width
            title: name
            tapHandler: function() { pick.pick(roleId) }
        }
    }
}
