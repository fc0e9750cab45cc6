// "Management log" of the desktop settings: two searchable filters over the community's log, each entry
// opening its detail lines in place.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.ManagementLog
import Korvella.WebPc.Settings

Item {
    id: page
    objectName: "communityManagementLogWebPage"
    property var dialogModel: null
    readonly property alias log: logModel
    readonly property alias operationDropdown: operations
    readonly property alias memberDropdown: members
    readonly property var primaryScroll: null

    ManagementLogModel {
        id: logModel
        communityId: page.dialogModel ? page.dialogModel.communityId : ""
    }

    component Label: Text {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text02
    }

    Column {
        id: header
        z: 2
        x: Math.max(32, (page.width - 764) / 2)
        y: 20
        width: Math.min(764, page.width - 64)
        spacing: 24
        Text {
            text: Tr.mlTitle
            font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Row {
            spacing: 8
            Label { text: Tr.mlFilterByOperation }
            CommunityLogDropdown {
                id: operations
                objectName: "operationDropdown"
                hint: logModel.operationLabel
                noMatchText: Tr.mlNoRelatedOperations
                rows: ManagementLogFilterRows { log: logModel; fuzzy: true }
                chosen: (value) => { if (logModel.operationFilter !== value) logModel.operationFilter = value }
            }
            Item { width: 16; height: 1 }
            Label { text: Tr.mlFilterByUser }
            CommunityLogDropdown {
                id: members
                objectName: "memberDropdown"
                hint: logModel.memberLabel
                noMatchText: Tr.mlNoRelatedUsers
                rows: ManagementLogFilterRows { log: logModel; members: true; fuzzy: true }
                chosen: (value) => logModel.chooseMember(String(value || ""))
            }
        }
    }
    ManagementLogList {
        objectName: "communityLogList"
        anchors { top: header.bottom; topMargin: 24; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(828, page.width)
        log: logModel
        // The settings dialog's content pane.
        rowColor: Theme.tokens.colors.background01
    }
}
