// A question channel's home: the channel's name over the tabs ("All", "Featured" and, for members, "Favorite")
// with "Filter" beside them, one kept-alive list per tab, the banner of a question being published, and the ask
// button for members allowed to post. "Filter" edits the list of the tab shown: in a bottom sheet on the
// mobile layout, in a popover under the control on the desktop.
import QtQuick
import Korvella.Design
import Korvella.Opening
import Korvella.Components
import Korvella.L10n
import Korvella.Circle
import Korvella.QuestionAnswer

Rectangle {
    id: home
    objectName: "questionHomePage"
    property string channelId
    // The route's; the channel's own community is read from the channel.
    property string communityId
    readonly property QuestionHomeState state: homeState
    readonly property bool mobileBrowser: homeState.mobileBrowser
    readonly property bool filterOpen: filterHost.open
    // Beside a detail pane (the desktop home): a tap tells `chosen` and the chosen question stays highlighted.
    property bool selecting: false
    property string selectedId: ""
    signal chosen(string postId)
    color: Theme.tokens.colors.background05

    QuestionHomeState {
        id: homeState
        channelId: home.channelId
    }

    function openFilter() { filterHost.openFor(homeState.currentListType()) }
    // Opened through its route (the portrait form): the channel comes from the route's entry.
    Component.onCompleted: {
        if (channelId !== "") return
        for (let p = home.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { channelId = homeState.routeChannelId(p.pageKey); return }
    }

    Item {
        anchors.fill: parent
        visible: homeState.known

        Item {
            id: header
            objectName: "questionHomeHeader"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 52
            Row {
                id: titleRow
                objectName: "questionHomeTitle"
                x: home.mobileBrowser ? 16 : 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                ChannelIcon { channelId: home.channelId; type: 6; size: 20; anchors.verticalCenter: parent.verticalCenter }
                RealtimeChannelName {
                    channelId: home.channelId
                    anchors.verticalCenter: parent.verticalCenter
                    font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 16, weight: Font.DemiBold })
                    color: Theme.tokens.colors.text01
                }
                KvlIcon {
                    objectName: "questionHomeSettingsChevron"
                    visible: homeState.canManage
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xF1DC
                    size: 16
                    color: Theme.tokens.colors.icon01
                }
                HoverHandler { cursorShape: homeState.canManage ? Qt.PointingHandCursor : Qt.ArrowCursor }
                TapHandler { enabled: homeState.canManage; onTapped: homeState.openSettings() }
            }
        }
        Item {
            id: tabRow
            anchors { left: parent.left; right: parent.right; top: header.bottom }
            height: 40
            CustomTabBar {
                objectName: "questionHomeTabs"
                x: home.mobileBrowser ? 8 : 16
                width: parent.width - x - filterButton.width - 16
                tabs: homeState.tabs.map(t => t.title)
                currentIndex: homeState.currentIndex
                onTap: index => homeState.currentIndex = index
            }
            Row {
                id: filterButton
                objectName: "questionHomeFilter"
                anchors { right: parent.right; rightMargin: home.mobileBrowser ? 16 : 24; verticalCenter: parent.verticalCenter }
                spacing: 2
                Text {
                    text: Tr.qaFilter
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text02
                    anchors.verticalCenter: parent.verticalCenter
                }
                KvlIcon { codePoint: 0xF28F; size: 14; color: Theme.tokens.colors.icon03; anchors.verticalCenter: parent.verticalCenter }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: home.openFilter() }
            }
        }
        Rectangle {
            id: divider
            anchors { left: parent.left; right: parent.right; top: tabRow.bottom }
            height: 1
            color: Theme.tokens.colors.line04
        }
        // One list per tab, made when first shown and kept while the page lives.
        Item {
            id: pages
            anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: parent.bottom }
            Repeater {
                model: homeState.tabs
                delegate: Loader {
                    required property int index
                    required property var modelData
                    objectName: "questionListLoader" + index
                    anchors.fill: parent
                    readonly property bool current: index === homeState.currentIndex
                    visible: current
                    active: current || item !== null
                    sourceComponent: QuestionListPage {
                        objectName: "questionListPage" + modelData.listType
                        channelId: home.channelId
                        communityId: homeState.communityId
                        listType: modelData.listType
                        mobileBrowser: home.mobileBrowser
                        maxItemWidth: home.mobileBrowser ? -1 : 880
                        selecting: home.selecting
                        selectedId: home.selectedId
                        onChosen: postId => home.chosen(postId)
                    }
                }
            }
            PublishProgressWidget {
                objectName: "questionHomeBanner"
                anchors { top: parent.top; topMargin: 8; horizontalCenter: parent.horizontalCenter }
                channelId: home.channelId
                isQuestion: true
            }
        }
        Rectangle {
            id: askButton
            objectName: "questionHomeAsk"
            visible: homeState.canAsk
            anchors { right: parent.right; rightMargin: 16; bottom: parent.bottom; bottomMargin: 24 }
            width: askLabel.implicitWidth + 40
            height: 44
            radius: 22
            color: Theme.tokens.colors.primary03
            Text {
                id: askLabel
                anchors.centerIn: parent
                text: home.mobileBrowser ? "+ " + Tr.qaAsk : Tr.qaPublishQuestion
                font.pixelSize: 15
                font.weight: Font.Medium
                color: "white"
            }
            // A mouse area takes the press: a tap handler would let the card under the button take it too.
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: askOpener.press()
            }
            // A kept draft while nothing of the channel is being published.
            Rectangle {
                objectName: "questionHomeAskDot"
                visible: askOpener.dotShown
                anchors { right: parent.right; top: parent.top; rightMargin: 4; topMargin: 2 }
                width: 8
                height: 8
                radius: 4
                color: Theme.tokens.colors.redPrimary
            }
            QuestionPublishButton {
                id: askOpener
                channelId: home.channelId
                communityId: homeState.communityId
            }
        }
        // A visitor's way in: the join bar of the visitor screens.
        JoinCommunityView {
            objectName: "questionHomeJoinBar"
            visible: !homeState.member
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: implicitHeight
            tip: Tr.noPermissionInput + (Tr.noPermissionInput.endsWith(",") ? " " : "")
            joiner: homeState
        }
    }

    // The filter panel: a bottom sheet on the mobile layout, a popover under "Filter" on the desktop. A tap
    // outside closes it without touching the list.
    Item {
        id: filterHost
        objectName: "questionFilterHost"
        property bool open: false
        property int listType: 0
        anchors.fill: parent
        visible: open
        z: 10
        function openFor(type) { listType = type; open = true }
        function close() { open = false }
        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: home.mobileBrowser ? 0.4 : 0
        }
        MouseArea { anchors.fill: parent; onClicked: filterHost.close() }
        Loader {
            id: panelLoader
            active: filterHost.open
            sourceComponent: home.mobileBrowser ? sheetComponent : popoverComponent
        }
        Component {
            id: sheetComponent
            Rectangle {
                objectName: "questionFilterSheet"
                parent: filterHost
                width: filterHost.width
                height: sheetTitle.height + sheetPanel.implicitHeight
                y: filterHost.height - height
                radius: 12
                color: Theme.tokens.colors.background03
                // Taps inside stay inside.
                MouseArea { anchors.fill: parent }
                Text {
                    id: sheetTitle
                    width: parent.width
                    height: 52
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: Tr.selectFilterCriteria
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                QuestionAnswerFilterWidget {
                    id: sheetPanel
                    y: sheetTitle.height
                    width: parent.width
                    channelId: home.channelId
                    listType: filterHost.listType
                    mobileBrowser: true
                    onCloseRequested: filterHost.close()
                }
            }
        }
        Component {
            id: popoverComponent
            Rectangle {
                objectName: "questionFilterPopover"
                parent: filterHost
                width: popPanel.implicitWidth
                height: popPanel.implicitHeight
                x: Math.max(8, filterHost.width - width - 16)
                y: header.height + tabRow.height + 4
                radius: 8
                color: Theme.tokens.colors.background03
                border.width: 1
                border.color: Theme.tokens.colors.line04
                MouseArea { anchors.fill: parent }
                QuestionAnswerFilterWidget {
                    id: popPanel
                    width: parent.width
                    channelId: home.channelId
                    listType: filterHost.listType
                    mobileBrowser: false
                    confirmHandler: function() { filterHost.close() }
                }
            }
        }
    }
}
