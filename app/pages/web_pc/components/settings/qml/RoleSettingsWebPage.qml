// The community's "Role" entry: the role list, or the role editor once the list handed it a target. The target
// lives in the dialog, so leaving for another entry and coming back shows the editor again.
import QtQuick
import Korvella.WebPc.Settings

Item {
    id: page
    objectName: "roleSettingsWebPage"
    property QtObject dialogModel: null
    readonly property string communityId: dialogModel ? dialogModel.communityId : ""
    readonly property var target: dialogModel ? dialogModel.roleTarget : ({})
    readonly property bool editing: target !== undefined && target.roleId !== undefined
    readonly property Item shown: loader.item
    readonly property Flickable primaryScroll: loader.item ? loader.item.primaryScroll : null

    function openEditor(roleId, type) {
        if (dialogModel)
            dialogModel.roleTarget = { roleId: roleId, type: type }
    }
    function backToList() {
        if (dialogModel)
            dialogModel.roleTarget = {}
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: page.communityId === "" ? null : page.editing ? editor : list
    }
    Component {
        id: list
        CommunityIdentityGroupListWebPage {
            communityId: page.communityId
            openEditor: page.openEditor
        }
    }
    Component {
        id: editor
        EditRolesWebPage {
            communityId: page.communityId
            startId: page.target.roleId
            startTab: page.target.type
            back: page.backToList
        }
    }
}
