// The permission switch list: an optional search field, then one titled section per group with a switch row
// per permission, or "No relevant permissions were found". It saves nothing: each flip reports the new set.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

Column {
    id: root
    property alias communityId: content.communityId
    property alias roleId: content.roleId
    property alias permissions: content.permissions
    property alias readOnly: content.readOnly
    property bool showSearch: true
    readonly property alias content: content
    signal switched(string permissions)
    spacing: 12

    RolePermissionsContent { id: content; onSwitched: (set) => root.switched(set) }

    UiSearch {
        objectName: "permissionSearch"
        visible: root.showSearch
        width: root.width
        hintText: Tr.rlSearch
        onChanged: (text) => content.filter = text
    }
    NoSearchResultsWidget {
        objectName: "noPermissions"
        visible: content.groups.length === 0
        width: root.width
        message: Tr.rlNoPermissions
    }
    Repeater {
        model: content.groups
        FormSection {
            required property var modelData
            objectName: "permissionGroup_" + modelData.title
            width: root.width
            title: modelData.title
            Repeater {
                model: modelData.rows
                SwitchListItem {
                    required property var modelData
                    objectName: "permission_" + modelData.permission
                    width: parent ? parent.width : 0
                    title: modelData.title
                    subtitle: modelData.description
                    value: modelData.on
                    disabled: !modelData.enabled
                    changeHandler: function(on) { content.flip(modelData.permission, on) }
                }
            }
        }
    }
}
