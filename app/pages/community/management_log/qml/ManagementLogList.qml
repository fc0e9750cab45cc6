// The log's entries with their loading, empty, end and error states; the next page is asked three rows before
// the end, and pulling down past the top loads the list again.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: root
    property var log: null
    // The colour the list lies on, which its rows paint.
    property color rowColor: Theme.tokens.colors.background02
    readonly property alias view: list
    readonly property string status: log ? log.status : ""

    LoadingIndicator2 {
        objectName: "logFirstLoading"
        visible: root.status === "firstLoading"
        anchors.centerIn: parent
        size: 36
    }
    Loader {
        objectName: "logEmpty"
        active: root.status === "empty"
        anchors.fill: parent
        sourceComponent: root.log && root.log.operationFilter === 0 ? emptyAll : emptyFiltered
    }
    Component { id: emptyAll; EmptyWidget { size: "large"; text: root.log.emptyText } }
    Component { id: emptyFiltered; NoSearchResultsWidget { message: root.log.emptyText } }
    Column {
        objectName: "logFirstError"
        visible: root.status === "firstError"
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.mlErrorTitle
            font { family: Theme.controls.fontFamily; pixelSize: 17; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.mlErrorText
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text03
        }
        AppFilledButton {
            objectName: "logTryAgain"
            anchors.horizontalCenter: parent.horizontalCenter
            label: Tr.mlTryAgain
            pressHandler: function() { root.log.retry() }
        }
    }
    ListView {
        id: list
        objectName: "logList"
        visible: root.status !== "firstError" && root.status !== "empty" && root.status !== "firstLoading"
        anchors.fill: parent
        clip: true
        model: root.log
        boundsBehavior: Flickable.DragOverBounds
        // Draggable on a short list too, so the pull works.
        flickableDirection: Flickable.VerticalFlick
        // Rows scrolled out are reused for the rows scrolling in.
        reuseItems: true
        onContentYChanged: if (dragging && contentY < originY - 64) pulled = true
        property bool pulled: false
        onDraggingChanged: if (!dragging && pulled) { pulled = false; root.log.refresh() }
        delegate: ManagementLogItem {
            width: list.width
            background: root.rowColor
            onToggled: root.log.toggle(entryId)
            function nearEnd() { if (index >= list.count - 3) root.log.loadMore() }
            Component.onCompleted: nearEnd()
            ListView.onReused: nearEnd()
        }
        footer: Item {
            width: list.width
            height: 56
            LoadingIndicator2 {
                visible: root.status === "moreLoading"
                anchors.centerIn: parent
                size: 20
            }
            Text {
                objectName: "logNoMore"
                visible: root.status === "noMore"
                anchors.centerIn: parent
                text: Theme.isDesktop ? "- " + Tr.mlNoMoreData + " -" : Tr.mlNoMoreData
                font { family: Theme.controls.fontFamily; pixelSize: Theme.isDesktop ? 14 : 12 }
                color: Theme.tokens.colors.text03
            }
            Text {
                objectName: "logMoreFailed"
                visible: root.status === "moreError"
                anchors.centerIn: parent
                text: Tr.mlMoreFailed
                font { family: Theme.controls.fontFamily; pixelSize: 13 }
                color: Theme.tokens.colors.text03
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.log.retry() }
            }
        }
    }
}
