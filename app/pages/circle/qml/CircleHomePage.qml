// A circle channel's home in the channel pane: the header with the publish button, the tab row ("Newest",
// "Recommend" and a tab per topic) over the feeds, and the banner of a publication under way. Feeds stay alive
// across tab switches; a gate replaces them for a banned channel or a closed circle.
// In a phone's browser the circle route opens it as a page of its own: a title that opens the management sheet,
// a scrolling tab strip with a way back to its start, feeds swiped sideways and a floating publish button. The
// page's back swipe works on the first tab only and never from the strip.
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
    property bool mobileBrowser: DialogHost.mobileBrowser
    readonly property CircleHomeState state: homeState
    // The swipeable page around the home when the circle route opened it; null in the channel pane.
    property Item swipeRoute: null
    color: mobileBrowser ? Theme.tokens.colors.background02 : Theme.tokens.colors.background05

    CircleHomeState {
        id: homeState
        topicId: home.topicId
        circleId: home.channelId
    }
    readonly property var currentTab: homeState.tabs[homeState.currentIndex] || ({})

    Component.onCompleted: {
        if (home.channelId === "") homeState.pageKey = DialogHost.routeOf(home).pageKey || ""
        for (let p = home.parent; p && !home.swipeRoute; p = p.parent)
            if (p.objectName === "swipeablePage") home.swipeRoute = p
        Qt.callLater(home.updateExcludedRect)
    }
    // Sideways drags on the tab strip scroll it, never the page away.
    function updateExcludedRect() {
        if (!home.swipeRoute || !mobileStrip.visible) return
        const top = mobileStrip.mapToItem(null, 0, 0).y
        home.swipeRoute.excludedRect = Qt.rect(0, top, home.Window.width > 0 ? home.Window.width : home.width,
                                               mobileStrip.height)
    }
    Binding {
        when: home.swipeRoute !== null
        target: home.swipeRoute
        property: "backSwipeEnabled"
        value: homeState.currentIndex === 0
    }
    function openManagement() {
        if (!homeState.mayManage) return null
        return DialogHost.showSheet({ child: managementSheet, title: Tr.channelMenuCircleManagement })
    }
    Component {
        id: managementSheet
        CircleManagementSheet { home: homeState }
    }

    WindowPageHeader {
        id: header
        objectName: "circleHomeHeader"
        visible: !home.mobileBrowser
        height: visible ? implicitHeight : 0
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
                    circleId: homeState.circleId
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
    Item {
        id: mobileBar
        objectName: "circleHomeMobileBar"
        visible: home.mobileBrowser
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        height: visible ? 44 : 0
        ConditionalBackButton {
            id: back
            unchanged: true
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
        }
        Row {
            id: mobileTitle
            objectName: "circleHomeMobileTitle"
            anchors { left: back.right; leftMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 6
            KvlIcon { codePoint: 0xF2A6; size: 20; color: Theme.tokens.colors.icon02; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: Tr.channelPaneCircle
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
                anchors.verticalCenter: parent.verticalCenter
            }
            KvlIcon {
                objectName: "circleHomeManageChevron"
                visible: homeState.mayManage
                codePoint: 0xF1DC
                rotation: 90
                size: 12
                color: Theme.tokens.colors.icon02
                anchors.verticalCenter: parent.verticalCenter
            }
            TapHandler { onTapped: home.openManagement() }
        }
    }
    Rectangle {
        id: divider
        anchors { left: parent.left; right: parent.right; top: mobileBar.bottom }
        height: home.mobileBrowser ? 0 : 1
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

        readonly property bool open: homeState.gate === "" && homeState.communityKnown
        CircleTabListWidget {
            id: tabList
            visible: body.open && !home.mobileBrowser
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: visible ? implicitHeight : 0
            titles: homeState.tabs.map(t => t.title)
            currentIndex: homeState.currentIndex
            onSelected: index => homeState.currentIndex = index
        }
        CircleMobileTabStrip {
            id: mobileStrip
            visible: body.open && home.mobileBrowser
            anchors { left: parent.left; right: parent.right; top: tabList.bottom }
            height: visible ? 44 : 0
            titles: homeState.tabs.map(t => t.title)
            currentIndex: homeState.currentIndex
            onSelected: index => homeState.currentIndex = index
            onYChanged: home.updateExcludedRect()
            onHeightChanged: home.updateExcludedRect()
        }
        // One feed per tab, made when first shown and kept while the tabs stay. On the desktop only the current one
        // is visible; in a phone's browser they stand side by side and a sideways swipe moves between them.
        Flickable {
            id: pages
            objectName: "circleHomePages"
            visible: body.open
            anchors { left: parent.left; right: parent.right; top: mobileStrip.bottom; bottom: parent.bottom
                      topMargin: home.mobileBrowser ? 0 : 12 }
            interactive: home.mobileBrowser && homeState.tabs.length > 1
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: home.mobileBrowser
            contentWidth: home.mobileBrowser ? width * homeState.tabs.length : width
            contentHeight: height
            readonly property real target: home.mobileBrowser ? homeState.currentIndex * width : 0
            function settleAt(x) { settle.stop(); settle.to = x; settle.start() }
            onTargetChanged: if (!dragging) settleAt(target)
            onWidthChanged: contentX = target
            // One tab a swipe: past half the width, or a flick, moves to the neighbour; the momentum is dropped.
            property int dragStartIndex: 0
            onDraggingChanged: {
                if (dragging) {
                    dragStartIndex = homeState.currentIndex
                    settle.stop()
                    return
                }
                const moved = contentX - dragStartIndex * width
                const v = horizontalVelocity
                let index = dragStartIndex
                if (moved > width / 2 || (v > 300 && moved > 0)) ++index
                else if (moved < -width / 2 || (v < -300 && moved < 0)) --index
                index = Math.max(0, Math.min(homeState.tabs.length - 1, index))
                cancelFlick()
                homeState.currentIndex = index
                settleAt(index * width)
            }
            NumberAnimation {
                id: settle
                target: pages; property: "contentX"; duration: 200; easing.type: Easing.OutCubic
            }
            Repeater {
                model: body.open ? homeState.tabs : []
                delegate: Loader {
                    required property int index
                    required property var modelData
                    objectName: "circleFeedLoader"
                    x: home.mobileBrowser ? index * pages.width : 0
                    width: pages.width
                    height: pages.height
                    readonly property bool current: index === homeState.currentIndex
                    visible: current || (home.mobileBrowser && Math.abs(index - pages.contentX / Math.max(1, pages.width)) < 1)
                    active: current || item !== null
                    sourceComponent: CircleFeedPage {
                        circleId: homeState.circleId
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
            channelId: homeState.circleId
            isQuestion: false
            portrait: home.mobileBrowser
        }
        PublishButton {
            objectName: "circleHomeMobilePublish"
            visible: home.mobileBrowser && homeState.mayPost
            portrait: true
            anchors { right: parent.right; rightMargin: 16; bottom: parent.bottom; bottomMargin: 24 }
            circleId: homeState.circleId
            communityId: homeState.communityId
            topicId: home.currentTab.topicId || ""
            topicName: home.currentTab.topicName || ""
        }
    }
}
