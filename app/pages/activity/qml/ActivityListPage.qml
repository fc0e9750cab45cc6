// An event channel's activities in two swipeable tabs, "Latest" and "Past Selection"; each tab keeps its list
// and scroll position while the other is shown. A tap opens the activity through `onActivityTap`, else on its
// own page. Opened by its route (the phone layouts) it has an app bar: back, the tabs and, for those who may
// create events, the create action.
import QtQuick
import QtQuick.Controls as QQC
import Korvella.Design
import Korvella.L10n
import Korvella.Activity

Rectangle {
    id: page
    objectName: "activityListPage"

    property string channelId
    property var onActivityTap: null
    property string selectedActivityId
    // Below 0 counts as 0, above 1 as 1.
    property int initialIndex: 0
    property real contentMaxWidth: Infinity
    property var onTabChanged: null
    property bool desktop: rights.desktop
    readonly property alias currentIndex: swipe.currentIndex
    property int reportedIndex: initialIndex < 0 ? 0 : initialIndex > 1 ? 1 : initialIndex

    color: desktop ? Theme.tokens.colors.background05 : Theme.tokens.colors.background02

    function selectTab(index) { swipe.currentIndex = index }

    Component.onCompleted: if (channelId === "") channelId = ActivityRoutes.channelOf(page)

    ActivityListModel { id: rights; channelId: page.channelId }

    Item {
        id: appBar
        objectName: "activityAppBar"
        visible: !page.desktop
        width: parent.width
        height: visible ? 56 : 0
        AppIconButton {
            objectName: "activityListBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: 0xF104
            iconSize: 20
            tapHandler: () => ActivityRoutes.closePageOf(page)
        }
        AppIconButton {
            objectName: "activityListCreate"
            visible: rights.channelId !== "" && rights.canCreate()
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: 0xF1F8
            iconSize: 20
            iconColor: Theme.tokens.colors.icon02
            tapHandler: () => rights.createEvent()
            // A kept draft of a new event.
            Rectangle {
                objectName: "activityCreateDraftDot"
                visible: rights.hasCreateDraft
                anchors { right: parent.right; top: parent.top }
                width: 8
                height: 8
                radius: 4
                color: Theme.tokens.colors.redPrimary
            }
        }
    }

    Column {
        id: bar
        objectName: "activityTabBar"
        y: page.desktop ? 16 : (appBar.height - height) / 2
        x: page.desktop ? Math.max(28, (page.width - Math.min(page.width - 56, page.contentMaxWidth)) / 2)
                        : (page.width - width) / 2
        Row {
            Repeater {
                model: [Tr.activityTabLatest, Tr.activityTabPastSelection]
                delegate: Item {
                    id: tabEntry
                    required property string modelData
                    required property int index
                    readonly property bool selected: swipe.currentIndex === index
                    objectName: "activityTab" + index
                    width: label.implicitWidth + 24
                    height: label.implicitHeight + 7
                    Text {
                        id: label
                        text: tabEntry.modelData
                        font.pixelSize: page.desktop ? 16 : tabEntry.selected ? 18 : 14
                        font.weight: Font.DemiBold
                        color: tabEntry.selected ? Theme.tokens.colors.text01 : Theme.tokens.colors.text04
                    }
                    Rectangle {
                        visible: tabEntry.selected
                        anchors.bottom: parent.bottom
                        width: label.width
                        height: 2
                        radius: 1
                        color: page.desktop ? Theme.tokens.colors.primary03 : Theme.tokens.colors.text01
                    }
                    TapHandler { onTapped: swipe.currentIndex = tabEntry.index }
                }
            }
        }
    }

    QQC.SwipeView {
        id: swipe
        objectName: "activitySwipe"
        anchors { left: parent.left; right: parent.right; top: page.desktop ? bar.bottom : appBar.bottom; bottom: parent.bottom }
        clip: true
        currentIndex: page.initialIndex < 0 ? 0 : page.initialIndex > 1 ? 1 : page.initialIndex
        // Reported once per change, however often the view tells its index on the way.
        onCurrentIndexChanged: {
            if (currentIndex === page.reportedIndex)
                return
            page.reportedIndex = currentIndex
            if (typeof page.onTabChanged === "function")
                page.onTabChanged(currentIndex)
        }
        Repeater {
            model: 2
            delegate: ActivityListTabContent {
                required property int index
                channelId: page.channelId
                listType: index
                backdrop: page.color
                selectedActivityId: page.selectedActivityId
                contentMaxWidth: page.contentMaxWidth
                onActivityTap: page.onActivityTap
            }
        }
    }
}
