// A circle's topics for its manager: in their order with their counts, dragged into a new order, deleted after a
// confirmation, and "Add topic" up to the limit. On the desktop it is the settings dialog's "Set recommended topics"
// section (the dialog hands over its circle and community) or the route's dialog; on a phone a page of cards.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.Circle

Rectangle {
    id: page
    objectName: "recommendedTopicsPage"
    // Set by the settings dialog: its channelId is the circle.
    property var dialogModel: null
    readonly property alias topics: topics
    property bool mobile: DialogHost.mobileBrowser
    readonly property var colors: Theme.tokens.colors
    // The dialog's scrollbar follows the topic list.
    readonly property Item primaryScroll: list
    implicitWidth: 828
    implicitHeight: 640
    color: mobile ? colors.background02 : colors.background01

    CircleTopicsModel {
        id: topics
        communityId: page.dialogModel ? page.dialogModel.communityId : ""
        circleId: page.dialogModel ? page.dialogModel.channelId : ""
    }
    Component.onCompleted: {
        if (page.dialogModel) return
        topics.pageKey = DialogHost.routeOf(page).pageKey || ""
    }

    function confirmDelete(topicId) {
        return DialogHost.showConfirmationRoute({
            title: page.mobile ? "" : Tr.circleTopicDeleteTitle, subtitle: Tr.circleTopicDeleteText,
            okText: Tr.circleTopicYes, dangerous: true, showCancel: true, barrierDismissible: true,
            onOk: function() { topics.remove(topicId) } })
    }

    SubtitleAppBar {
        id: bar
        visible: page.mobile
        width: parent.width
        height: page.mobile ? implicitHeight : 0
        title: Tr.circleTopicsTitle
        leading: Component { ConditionalBackButton { unchanged: true } }
        subtitle: topics.mobileCountText
        actions: [AppBarAction { custom: Component { AppTextButton {
            objectName: "topicsAddMobile"
            label: Tr.circleTopicAdd
            size: ButtonStyle.ButtonSize.Large
            pressHandler: () => topics.add()
        } } }]
    }

    // The desktop settings frame: 764 wide, 32 from the sides, 20 from the top.
    Column {
        id: header
        visible: !page.mobile
        x: Math.max(32, (page.width - 764) / 2)
        y: 20
        width: Math.min(764, page.width - 64)
        height: page.mobile ? 0 : implicitHeight
        spacing: 0
        Text {
            objectName: "settingsHeading"
            text: Tr.wpsSetRecommendedTopics
            font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
            color: page.colors.text01
        }
        Item { width: 1; height: 52 }
        Item {
            width: parent.width
            height: 36
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0
                Text {
                    text: Tr.circleTopicsTitle
                    font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                    color: page.colors.text01
                }
                Text {
                    objectName: "topicsCount"
                    anchors.baseline: parent.children[0].baseline
                    text: topics.countText
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: page.colors.text03
                }
            }
            AppTextButton {
                objectName: "topicsAdd"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                glyph: 0xF1F8
                label: Tr.circleTopicAdd
                size: ButtonStyle.ButtonSize.Medium
                pressHandler: () => topics.add()
            }
        }
        Item { width: 1; height: 8 }
    }

    Item {
        id: area
        x: page.mobile ? 0 : header.x
        width: page.mobile ? page.width : header.width
        anchors { top: page.mobile ? bar.bottom : header.bottom; bottom: page.bottom }

        LoadingWidget {
            objectName: "topicsLoading"
            anchors.centerIn: parent
            visible: topics.view === "loading"
        }
        EmptyView {
            objectName: "topicsEmpty"
            anchors.fill: parent
            visible: topics.view === "empty"
            size: "large"
            illustration: "EmptyGray"
            text: Tr.circleTopicsEmpty
            buttonLabel: page.mobile ? Tr.circleTopicAdd : ""
            buttonIcon: page.mobile ? 0xF1F8 : 0
            buttonAction: page.mobile ? function() { topics.add() } : null
        }
        ListView {
            id: list
            objectName: "topicsList"
            anchors.fill: parent
            visible: topics.view === "ready"
            clip: true
            model: topics
            boundsBehavior: Flickable.DragOverBounds
            Basic.ScrollBar.vertical: KvlScrollBar { visible: page.mobile }
            delegate: DragSortItem {
                id: topicItem
                required property int index
                required property string topicId
                required property string name
                required property int views
                required property int posts
                required property int likes
                objectName: "topicRow_" + name
                width: list.width
                height: page.mobile ? 98 : 60
                dragData: topicId
                handleWidth: 0
                pickUpOnLongPress: page.mobile
                canAccept: (v) => v !== topicId
                acceptAction: (v) => topics.moveBefore(v, topicId)
                rowComponent: CircleTopicRow {
                    id: topicRow
                    property var sortItem: null
                    property bool feedback: false
                    name: topicItem.name
                    views: topicItem.views
                    posts: topicItem.posts
                    likes: topicItem.likes
                    mobile: page.mobile
                    raised: topicRow.feedback || topicItem.hovered
                    onDeleteRequested: page.confirmDelete(topicItem.topicId)
                }
            }
            // Dropped below the last row: the end of the list.
            footer: DragSortTarget {
                objectName: "topicsListEnd"
                width: list.width
                height: 40
                canAccept: (v) => topics.count > 1
                acceptAction: (v) => topics.moveBefore(v, "")
            }
        }
    }
}
