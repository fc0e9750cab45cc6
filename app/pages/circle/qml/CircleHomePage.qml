// A circle channel's home in the channel pane: the header with the publish button, the tab row ("Newest",
// "Recommend" and a tab per topic) over the feeds, and the banner of a publication under way. Feeds stay alive
// across tab switches; a gate replaces them for a banned channel or a closed circle.
import QtQuick
import QtQuick.Layouts
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Circle

Rectangle {
    id: home
    objectName: "circleHomePage"
    property string channelId
    property string topicId: ""
    property bool mobileBrowser: false
    readonly property CircleHomeState state: homeState
    color: Theme.tokens.colors.background05

    CircleHomeState {
        id: homeState
        topicId: home.topicId
        circleId: home.channelId
    }
    readonly property var currentTab: homeState.tabs[homeState.currentIndex] || ({})

    WindowPageHeader {
        id: header
        objectName: "circleHomeHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        backgroundColor: Theme.tokens.colors.background05
        padding: Qt.rect(24, 0, 24, 0)
        leading: Component { KvlIcon { codePoint: 0xF2A6; size: 20; color: Theme.tokens.colors.icon02 } }
        leadingSpacing: 8
        actionsSpacing: 8
        title: Component {
            Text {
                objectName: "circleHomeTitle"
                text: Tr.channelPaneCircle
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text02
            }
        }
        actions: [
            Component {
                PublishButton {
                    objectName: "circleHomePublish"
                    visible: homeState.mayPost
                    circleId: home.channelId
                    communityId: homeState.communityId
                    topicId: home.currentTab.topicId || ""
                    topicName: home.currentTab.topicName || ""
                }
            },
            Component {
                Rectangle {
                    objectName: "circleHomeSearch"
                    visible: homeState.member && homeState.gate === ""
                    width: 28
                    height: 28
                    radius: 4
                    color: searchHover.hovered ? Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 50 / 255) : "transparent"
                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF2AA; size: 20; color: Theme.tokens.colors.icon03 }
                    HoverHandler { id: searchHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: homeState.openSearch() }
                }
            },
            Component {
                Rectangle {
                    objectName: "circleHomeSettings"
                    visible: homeState.mayManage
                    width: 28
                    height: 28
                    radius: 4
                    color: settingsHover.hovered ? Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 50 / 255) : "transparent"
                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF2C7; size: 20; color: Theme.tokens.colors.icon03 }
                    HoverHandler { id: settingsHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: homeState.openSettings() }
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

    Item {
        id: body
        anchors { top: divider.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width, 1392)

        EmptyView {
            objectName: "circleHomeGate"
            visible: homeState.gate !== "" && homeState.communityKnown
            anchors.fill: parent
            size: "large"
            illustration: "Restrict"
            title: homeState.gate
        }

        CircleTabListWidget {
            id: tabList
            visible: homeState.gate === "" && homeState.communityKnown
            anchors { left: parent.left; right: parent.right; top: parent.top }
            titles: homeState.tabs.map(t => t.title)
            currentIndex: homeState.currentIndex
            onSelected: index => homeState.currentIndex = index
        }
        // One feed per tab, made when first shown and kept while the tabs stay; only the current one is visible.
        Item {
            id: pages
            visible: tabList.visible
            anchors { left: parent.left; right: parent.right; top: tabList.bottom; topMargin: 12; bottom: parent.bottom }
            Repeater {
                model: tabList.visible ? homeState.tabs : []
                delegate: Loader {
                    required property int index
                    required property var modelData
                    objectName: "circleFeedLoader"
                    anchors.fill: parent
                    readonly property bool current: index === homeState.currentIndex
                    visible: current
                    active: current || item !== null
                    sourceComponent: CircleFeedPage {
                        circleId: home.channelId
                        listType: modelData.listType
                        topicId: modelData.topicId
                        mobileBrowser: home.mobileBrowser
                    }
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: !homeState.communityKnown
            sourceComponent: JoinCommunityFirst {
                title: Tr.circleHomeMembersOnly
                onCloseRequested: DialogHost.popRoute(home)
            }
        }
        PublishProgressWidget {
            objectName: "circleHomeBanner"
            anchors { top: parent.top; topMargin: 8; horizontalCenter: parent.horizontalCenter }
            channelId: home.channelId
            isQuestion: false
        }
    }
}
