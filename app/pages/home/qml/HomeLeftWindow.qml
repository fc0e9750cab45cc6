// The home window's left pane: "Direct Message", the joined communities in the user's order with their badges
// (dragged to a new place), and the buttons to add and explore communities; only the previewed one in a preview.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home
import Korvella.Home.Components

Item {
    id: leftRoot
    objectName: "homeLeftWindow"
    property QtObject home
    property QtObject visitor
    anchors.fill: parent

    Rectangle {
        id: rail
        objectName: "communityRail"
        anchors.fill: parent
        color: Theme.tokens.colors.background03

        Column {
            id: railTop
            width: parent.width
            topPadding: 12
            RailButton {
                id: dmItem
                objectName: "railItem_dm"
                tooltip: Tr.homeRailDirectMessages
                selected: leftRoot.home.selectedId === "dm"
                badgeShown: leftRoot.home.dmBadgeShown
                badgeNumber: leftRoot.home.dmBadgeNumber
                onTapped: leftRoot.home.open("dm")
                Rectangle {
                    anchors.fill: parent
                    radius: dmItem.selected ? 16 : 24
                    color: Theme.tokens.colors.primary02
                    // A speech bubble: the conversations.
                    SpeechBubbleIcon {
                        anchors.centerIn: parent
                        width: 24; height: 24
                        color: "white"
                    }
                }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32; height: 2; radius: 1
                color: Theme.tokens.colors.border01
            }
        }

        ListView {
            id: list
            objectName: "railList"
            anchors { top: railTop.bottom; topMargin: 6; bottom: railBottom.top; left: parent.left; right: parent.right }
            clip: true
            model: leftRoot.home.communities
            // While a row is dragged every row is kept, so that the dragged one survives being scrolled away.
            cacheBuffer: railAutoScroll.row ? Math.max(320, contentHeight) : 320
            Timer {
                id: railAutoScroll
                objectName: "railAutoScroll"
                interval: 16
                repeat: true
                property Item row: null
                property real pointerY: 0
                onTriggered: {
                    const offset = list.contentY - list.originY
                    const to = leftRoot.home.autoScrollOffset(pointerY, list.height, offset,
                                                     Math.max(0, list.contentHeight - list.height))
                    if (to === offset) return
                    list.contentY = list.originY + to
                    if (row) row.follow()
                }
            }
            // A jump to a community from anywhere brings its row into view.
            Connections {
                target: home
                function onJumped(communityId) {
                    const to = leftRoot.home.jumpOffset(communityId, list.contentY - list.originY, list.height,
                                               Math.max(0, list.contentHeight - list.height))
                    if (to >= 0) list.contentY = list.originY + to
                }
            }
            delegate: RailButton {
                id: row
                required property int index
                required property string communityId
                required property string name
                required property string icon
                required property bool current
                required property bool banned
                required property bool unreadShown
                required property int unreadNumber
                required property bool callRunning
                objectName: "railItem_" + communityId
                height: 58
                selected: current
                tooltip: name
                badgeShown: unreadShown
                badgeNumber: unreadNumber
                inCall: callRunning
                onTapped: leftRoot.home.open(communityId)
                // Dragged at once; the drop stores the new order. Near the rail's edges the rail scrolls under
                // the row, which stays under the pointer.
                property real dragShift: 0
                property real dragStartY: 0
                // Scene positions: the handler's own translation drifts once the rail scrolls under the row.
                property real pressSceneY: 0
                property real pointerSceneY: 0
                z: reorder.active ? 10 : 0
                transform: Translate { y: row.dragShift }
                function follow() { row.dragShift = row.pointerSceneY - row.pressSceneY + list.contentY - row.dragStartY }
                Component.onDestruction: if (railAutoScroll.row === row) railAutoScroll.stop()
                DragHandler {
                    id: reorder
                    objectName: "railDrag"
                    target: null
                    xAxis.enabled: false
                    onCentroidChanged: {
                        if (!active) return
                        row.pointerSceneY = centroid.scenePosition.y
                        railAutoScroll.pointerY = list.mapFromItem(null, centroid.scenePosition).y
                        row.follow()
                    }
                    onActiveChanged: {
                        if (active) {
                            row.dragStartY = list.contentY
                            row.pressSceneY = centroid.scenePressPosition.y
                            row.pointerSceneY = centroid.scenePosition.y
                            railAutoScroll.pointerY = list.mapFromItem(null, centroid.scenePosition).y
                            railAutoScroll.row = row
                            railAutoScroll.start()
                            return
                        }
                        railAutoScroll.stop()
                        railAutoScroll.row = null
                        const to = Math.max(0, Math.min(list.count - 1, Math.round((row.y + row.dragShift) / row.height)))
                        row.dragShift = 0
                        leftRoot.home.moveCommunity(row.index, to)
                    }
                }
                CommunityIcon {
                    objectName: "railIcon"
                    name: row.name
                    icon: row.icon
                    size: 48
                    radius: row.selected ? 16 : 24
                    // The letters would show through the ban glyph.
                    contentOpacity: row.banned ? 0.3 : 1
                }
                // A banned community: dimmed under the ban glyph.
                Rectangle {
                    objectName: "railBannedCover"
                    visible: row.banned
                    anchors.fill: parent
                    radius: row.selected ? 16 : 24
                    color: Qt.rgba(0, 0, 0, 0.6)
                    KvlIcon {
                        anchors.centerIn: parent
                        codePoint: 0xF135
                        size: 22
                        color: "white"
                    }
                }
            }
        }

        // "NEW" at either edge while a community with unread mentions is scrolled out of view there.
        readonly property var edgeTargets: {
            leftRoot.home.mentionRevision
            return leftRoot.home.edgeTargets(list.contentY - list.originY, list.height)
        }
        function scrollToMention(row, up) {
            railScroll.to = list.originY + leftRoot.home.edgeOffset(row, up, list.height,
                                                           Math.max(0, list.contentHeight - list.height))
            railScroll.restart()
        }
        NumberAnimation {
            id: railScroll
            target: list
            property: "contentY"
            duration: 300
            easing.type: Easing.OutCubic
        }
        UnreadEdgeIndicator {
            objectName: "railNewAbove"
            visible: rail.edgeTargets.above >= 0
            showMentionLabel: false
            anchors { horizontalCenter: parent.horizontalCenter; top: list.top; topMargin: 2 }
            z: 20
            pressHandler: () => rail.scrollToMention(rail.edgeTargets.above, true)
        }
        UnreadEdgeIndicator {
            objectName: "railNewBelow"
            visible: rail.edgeTargets.below >= 0
            showMentionLabel: false
            anchors { horizontalCenter: parent.horizontalCenter; bottom: list.bottom; bottomMargin: 2 }
            z: 20
            pressHandler: () => rail.scrollToMention(rail.edgeTargets.below, false)
        }

        Column {
            id: railBottom
            anchors.bottom: parent.bottom
            width: parent.width
            bottomPadding: 12
            RailButton {
                objectName: "railCreate"
                tooltip: Tr.homeRailCreateCommunity
                onTapped: leftRoot.home.openCommunityCreation()
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.tokens.colors.background01
                    Text {
                        anchors.centerIn: parent
                        text: "+"
                        font.pixelSize: 26
                        color: Theme.tokens.colors.primary02
                    }
                }
            }
            RailButton {
                objectName: "railExplore"
                visible: leftRoot.home.exploreShown
                tooltip: Tr.homeRailExploreCommunities
                selected: leftRoot.home.selectedId === "explore"
                onTapped: leftRoot.home.open("explore")
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.tokens.colors.background01
                    Rectangle {
                        anchors.centerIn: parent
                        width: 20; height: 20; radius: 10
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.tokens.colors.primary02
                        Rectangle {
                            anchors.centerIn: parent
                            width: 7; height: 7
                            rotation: 45
                            color: Theme.tokens.colors.primary02
                        }
                    }
                }
            }
            RailButton {
                objectName: "railDownload"
                tooltip: Tr.homeRailDownloadApp
                onTapped: leftRoot.home.openAppDownload()
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.tokens.colors.background01
                    KvlIcon {
                        anchors.centerIn: parent
                        codePoint: 62071
                        size: 24
                        color: Theme.tokens.colors.primary02
                    }
                }
            }
        }
    }

    VisitorRail {
        objectName: "visitorRail"
        visible: leftRoot.visitor && leftRoot.visitor.active
        anchors.fill: rail
        z: 1
        visitor: leftRoot.visitor
    }
}
