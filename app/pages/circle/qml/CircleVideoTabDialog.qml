// The sheet of a video post: its comments and its likers on two tabs whose titles count them. Any change or tap
// of the tabs closes the comment input; the comment tab keeps its list and text while the likers show.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

Rectangle {
    id: dialog
    objectName: "circleVideoTabDialog"
    property string circleId
    property string postId
    property string communityId
    property int currentTab: 0
    readonly property alias tabs: tabs
    readonly property alias commentPage: commentPage
    readonly property alias likePage: likePage
    color: Theme.tokens.colors.background01
    implicitWidth: 390
    implicitHeight: 600

    CircleVideoTabs {
        id: tabs
        circleId: dialog.circleId
        postId: dialog.postId
    }
    Component.onCompleted: tabs.refresh()
    onCurrentTabChanged: tabs.closeInput()

    DragIndicator {
        id: handle
        anchors.horizontalCenter: parent.horizontalCenter
    }
    Item {
        id: tabBar
        objectName: "videoTabBar"
        anchors.top: handle.bottom
        width: parent.width
        height: 44
        TapHandler { onTapped: tabs.closeInput() }
        Flickable {
            anchors.fill: parent
            contentWidth: titles.width + 32
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: titles
                x: 16
                height: parent.height
                spacing: 24
                Repeater {
                    model: [tabs.commentsTitle, tabs.likesTitle]
                    delegate: Item {
                        id: entry
                        required property string modelData
                        required property int index
                        objectName: "videoTab" + index
                        readonly property bool selected: dialog.currentTab === index
                        width: label.implicitWidth
                        height: titles.height
                        Text {
                            id: label
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.modelData
                            font.pixelSize: 16
                            font.weight: entry.selected ? Font.DemiBold : Font.Normal
                            color: entry.selected ? Theme.tokens.colors.text01 : Theme.tokens.colors.text03
                        }
                        Rectangle {
                            visible: entry.selected
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 16
                            height: 3
                            radius: 1.5
                            color: Theme.tokens.colors.primary03
                        }
                        TapHandler { onTapped: dialog.currentTab = entry.index }
                    }
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.tokens.colors.line03
        }
    }
    Item {
        anchors.top: tabBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        CircleCommentListPage {
            id: commentPage
            anchors.fill: parent
            visible: dialog.currentTab === 0
            circleId: dialog.circleId
            postId: dialog.postId
        }
        CircleLikeListPage {
            id: likePage
            anchors.fill: parent
            anchors.topMargin: 16
            anchors.bottomMargin: 16
            visible: dialog.currentTab === 1
            circleId: dialog.circleId
            postId: dialog.postId
            communityId: dialog.communityId
            mobileBrowser: true
        }
    }
}
