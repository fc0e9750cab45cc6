// "Management log": two filter buttons over the community's log; a tap on an entry opens its details.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.ManagementLog

Rectangle {
    id: page
    objectName: "managementLogPage"
    property string communityId: ""
    readonly property alias log: logModel
    color: Theme.tokens.colors.background02

    ManagementLogModel { id: logModel }
    Component.onCompleted: {
        if (communityId.length > 0) logModel.communityId = communityId
        else logModel.openLocation("")
    }

    function openOperationSheet() {
        const result = DialogHost.showSheet({ child: operationSheet, title: Tr.mlFilterByOperation,
                                              backgroundColor: Theme.tokens.colors.background02 })
        result.finished.connect(function() {
            if (result.hasValue) logModel.operationFilter = result.value
        })
        return result
    }
    function openMemberSheet() {
        const result = DialogHost.showSheet({ child: memberSheet, title: Tr.mlFilterByUser,
                                              backgroundColor: Theme.tokens.colors.background02 })
        // Dismissing the sheet is a choice too: all members.
        result.finished.connect(function() { logModel.chooseMember(result.hasValue ? result.value : "") })
        return result
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        // On the desktop the title stands under the back button.
        title: Theme.isDesktop ? "" : Tr.mlTitle
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Text {
        id: heading
        visible: Theme.isDesktop
        x: 16
        anchors.top: bar.bottom
        height: visible ? implicitHeight + 12 : 0
        text: Tr.mlTitle
        font { family: Theme.controls.fontFamily; pixelSize: 22; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    Row {
        id: filters
        x: 16
        anchors.top: heading.bottom
        anchors.topMargin: 8
        width: parent.width - 32
        spacing: 12
        ManagementLogFilterButton {
            objectName: "operationFilterButton"
            width: (filters.width - filters.spacing) / 2
            label: logModel.operationLabel
            onTapped: page.openOperationSheet()
        }
        ManagementLogFilterButton {
            objectName: "memberFilterButton"
            width: (filters.width - filters.spacing) / 2
            label: logModel.memberLabel
            onTapped: page.openMemberSheet()
        }
    }
    ManagementLogList {
        id: list
        anchors { top: filters.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
        log: logModel
    }

    Component {
        id: operationSheet
        ManagementLogFilterSheet {
            objectName: "operationFilterSheet"
            noMatchText: Tr.mlNoRelatedOperations
            rows: ManagementLogFilterRows { log: logModel }
        }
    }
    Component {
        id: memberSheet
        ManagementLogFilterSheet {
            objectName: "memberFilterSheet"
            noMatchText: Tr.mlNoRelatedUsers
            rows: ManagementLogFilterRows { log: logModel; members: true }
        }
    }
}
