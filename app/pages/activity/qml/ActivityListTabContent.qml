// The paged, refreshable list of one activity list type, with its loading, empty and failed states, and the
// batch selection of the featured selection page.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

Item {
    id: tab
    objectName: "activityListTab" + listType

    property string channelId
    property int listType: 0
    property string selectedActivityId
    property real contentMaxWidth: Infinity
    // The colour of the page under the list.
    property color backdrop: Theme.tokens.colors.background05
    // Called with the row's activity (see ActivityListModel.activity) when a card is opened.
    property var onActivityTap: null
    readonly property alias model: activities
    readonly property alias listView: list
    readonly property real padding: activities.desktop ? 28 : 16
    readonly property real cardWidth: Math.min(width - 2 * padding, contentMaxWidth)

    ActivityListModel {
        id: activities
        channelId: tab.channelId
        listType: tab.listType
        selectedActivityId: tab.selectedActivityId
        onAddressShown: (activityId, address, join) => addressPrompt.show(address,
                                                                         () => activities.copyAddress(activityId, address, join))
    }
    ActivityAddressPrompt { id: addressPrompt }

    function open(row) {
        if (typeof tab.onActivityTap === "function")
            tab.onActivityTap(activities.activity(row))
        else
            activities.openDetail(row)
    }

    ActivityLoadingList {
        anchors.fill: parent
        visible: activities.firstLoading
        contentMaxWidth: tab.contentMaxWidth
        desktop: activities.desktop
    }

    ListView {
        id: list
        objectName: "activityList"
        anchors.fill: parent
        visible: !activities.firstLoading
        model: activities
        spacing: 16
        topMargin: 16
        bottomMargin: activities.hasHistory ? 88 : 16
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        // A pull past the top fetches the list again from its first page.
        onDragEnded: if (contentY < -topMargin - 64) activities.refresh()
        delegate: Item {
            id: rowItem
            required property int index
            required property string activityId
            required property string title
            required property string statusText
            required property string statusColor
            required property bool ended
            required property bool pinned
            required property string targetName
            required property string targetKind
            required property string joinedText
            required property string button
            required property string buttonText
            required property bool highlighted
            required property bool selected
            required property string cover
            width: list.width
            height: cardItem.height
            // The next page is asked for as soon as one of the last three cards is built.
            Component.onCompleted: if (index >= activities.count - 3) activities.loadMore()
            ActivityCard {
                id: cardItem
                x: (list.width - width) / 2
                width: tab.cardWidth
                height: implicitHeight
                desktop: activities.desktop
                backdrop: tab.backdrop
                listType: tab.listType
                batchMode: activities.batchMode
                activityId: rowItem.activityId
                title: rowItem.title
                statusText: rowItem.statusText
                statusColor: rowItem.statusColor
                ended: rowItem.ended
                pinned: rowItem.pinned
                targetName: rowItem.targetName
                targetKind: rowItem.targetKind
                joinedText: rowItem.joinedText
                button: rowItem.button
                buttonText: rowItem.buttonText
                highlighted: rowItem.highlighted
                selected: rowItem.selected
                cover: rowItem.cover
                onTapped: tab.open(rowItem.index)
                onButtonPressed: if (activities.pressButton(rowItem.index) === "open") tab.open(rowItem.index)
                onSelectToggled: activities.toggleSelect(rowItem.index)
            }
        }
        footer: Item {
            width: list.width
            height: activities.loadMoreFailed ? reload.height + 24 : activities.loadingMore ? 56 : 0
            AppTextButton {
                id: reload
                objectName: "activityReload"
                visible: activities.loadMoreFailed
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                label: Tr.activityReload
                pressHandler: () => activities.loadMore()
            }
            LoadingIndicator {
                visible: activities.loadingMore && !activities.loadMoreFailed
                anchors.centerIn: parent
                strokeWidth: 2
            }
        }
    }

    LoadingIndicator {
        objectName: "activityRefreshing"
        visible: activities.refreshing
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 12 }
        strokeWidth: 2
    }

    EmptyView {
        objectName: "activityFailed"
        visible: activities.firstLoadFailed
        anchors.centerIn: parent
        width: parent.width
        size: "medium"
        illustration: "No_network"
        title: Tr.activityNetworkError
    }
    EmptyView {
        objectName: "activityEmpty"
        visible: !activities.firstLoading && !activities.firstLoadFailed && activities.count === 0
        anchors.centerIn: parent
        width: parent.width
        size: "large"
        illustration: "EmptyGray"
        title: activities.emptyText
        buttonLabel: activities.hasHistory && activities.canManage && activities.desktop ? Tr.activitySetFeaturedTitle : ""
        buttonAction: () => activities.setFeatured()
    }

    // Phone layouts: the managers' way to the featured selection stays under the list.
    Rectangle {
        objectName: "activityFeaturedBar"
        visible: activities.hasHistory && activities.canManage && !activities.desktop
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 64
        color: Theme.tokens.colors.fill04
        Rectangle { width: parent.width; height: 0.3; color: Theme.tokens.colors.line03 }
        AppFilledButton {
            anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 10; bottomMargin: 10 }
            size: ButtonStyle.ButtonSize.Large
            label: Tr.activitySetFeaturedTitle
            pressHandler: () => activities.setFeatured()
        }
    }
}
