// The desktop home of an event channel, the "Activity Center": the activity list and the picked activity side
// by side, or the activity over the list in a narrow window. Picking an activity navigates nowhere.
import QtQuick
import QtQuick.Controls as QQC
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Extension
import Korvella.Activity

Rectangle {
    id: home
    objectName: "landscapeActivityHomePage"

    property string channelId
    // {activityId, channelId, title, statusText, statusColor} of the activity shown beside the list, or null.
    property var selectedActivity: null
    property bool isDetailOpen: false
    property int tabIndex: 0
    readonly property alias layout: masterDetail

    color: Theme.tokens.colors.background05

    function openDetail(activity) {
        home.selectedActivity = activity
        home.isDetailOpen = true
    }
    function closeDetail() {
        home.selectedActivity = null
        home.isDetailOpen = false
    }

    ActivityListModel { id: rights; channelId: home.channelId }

    WindowPageHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        backgroundColor: Theme.tokens.colors.background05
        padding: Qt.rect(24, 0, 24, 0)
        leading: Component { KvlIcon { codePoint: 0xF164; size: 20; color: Theme.tokens.colors.icon02 } }
        leadingSpacing: 8
        title: Component {
            Text {
                objectName: "activityCenterTitle"
                text: Tr.activityCenterTitle
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text02
            }
        }
        actions: [
            Component {
                AppFilledButton {
                    objectName: "activityCreateEvent"
                    visible: rights.canCreate()
                    size: ButtonStyle.ButtonSize.Small
                    label: Tr.activityCreateEvent
                    pressHandler: () => rights.createEvent()
                }
            }
        ]
    }
    Rectangle {
        id: divider
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        height: 1
        color: Theme.tokens.colors.line04
    }

    LandscapeMasterDetailLayout {
        id: masterDetail
        anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: parent.bottom }
        showDetail: home.isDetailOpen && home.selectedActivity !== null
        list: Component {
            ActivityListPage {
                property real contentWidth: Infinity
                channelId: home.channelId
                contentMaxWidth: contentWidth
                selectedActivityId: home.selectedActivity ? home.selectedActivity.activityId : ""
                initialIndex: home.tabIndex
                onActivityTap: activity => home.openDetail(activity)
                onTabChanged: index => {
                    home.tabIndex = index
                    home.closeDetail()
                }
            }
        }
        detail: Component {
            ActivityDetailPane {
                property bool overlay: false
                activity: home.selectedActivity
                backVisible: overlay
                onBack: home.closeDetail()
                onClosed: home.closeDetail()
            }
        }
    }
}
