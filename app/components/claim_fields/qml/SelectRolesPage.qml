// The role picker inside a caller's sheet: a search over the role names and a row per offered role with its
// tick. The caller owns `selection`; every tick replaces it with a new list.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: page
    objectName: "selectRolesPage"
    property string communityId: ""
    property alias selection: picker.selection
    readonly property alias picker: picker
    implicitHeight: 420

    RolePickerModel { id: picker; communityId: page.communityId }

    UiSearch {
        id: search
        objectName: "selectRolesSearch"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        hintText: Tr.crSearchRoles
        onChanged: (text) => picker.search = text
        onSubmitted: (text) => picker.search = text
    }
    Item {
        visible: picker.count === 0
        anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: 16 }
        height: Math.max(160, page.height * 0.3)
        Loader {
            anchors.fill: parent
            sourceComponent: picker.search.length > 0 ? noResults : empty
        }
        Component { id: noResults; NoSearchResultsWidget { objectName: "selectRolesNoResults"; message: picker.emptyText } }
        Component { id: empty; EmptyWidget { objectName: "selectRolesEmpty"; text: picker.emptyText } }
    }
    ListView {
        id: list
        objectName: "selectRolesList"
        visible: picker.count > 0
        anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: 8; bottom: parent.bottom }
        clip: true
        model: picker
        delegate: Item {
            id: row
            required property string roleId
            required property string name
            required property color roleColor
            required property bool ticked
            required property int index
            objectName: "selectRolesRow_" + name
            width: list.width
            height: 52
            KvlIcon {
                id: icon
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF199
                size: 20
                color: row.roleColor
            }
            Text {
                anchors { left: icon.right; leftMargin: 12; right: tick.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                elide: Text.ElideRight
                text: row.name
                font { family: Theme.controls.fontFamily; pixelSize: 15 }
                color: Theme.tokens.colors.text01
            }
            AppCheckbox {
                id: tick
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                value: row.ticked
                changeHandler: function() { picker.toggle(row.roleId) }
            }
            Rectangle {
                visible: row.index > 0
                anchors { left: parent.left; leftMargin: 16; right: parent.right; top: parent.top }
                height: 1
                color: Theme.tokens.colors.line01
            }
            MouseArea { anchors { fill: parent; rightMargin: 56 } onClicked: picker.toggle(row.roleId) }
        }
    }
}
