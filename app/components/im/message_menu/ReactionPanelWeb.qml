// The desktop emoji and sticker picker: the built-in emoji, the user's own stickers, the community's sticker
// groups and, for who may, a tab that opens sticker management. It only reports what was picked; the caller acts.
// Without the tab column only the emoji page can be reached. Pages change only through the tabs, and a jump over
// several tabs is one slide, the current page standing in as the target's neighbour.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Rectangle {
    id: root
    objectName: "reactionPanelWeb"
    property bool showTabs: false
    property string communityId: ""
    // The emoji; the stored image path of a sticker; the manage tab's index.
    signal selected(string name)
    signal stickerPicked(string image)
    signal manageChosen(int index)

    readonly property var names: MessageMenuActions.emojiNames()
    readonly property var tabs: model.tabs
    property int current: 0
    // The pages in the order the pager shows them: each entry a tab index; swapped only while a far slide runs.
    property var shown: []
    property int warps: 0
    readonly property int pageHeight: 320
    readonly property alias slideDuration: slide.duration

    implicitWidth: (showTabs ? tabColumn.width : 0) + 452
    implicitHeight: pageHeight
    radius: 12
    color: Theme.tokens.colors.schemesSurfaceContainerLowest
    border.width: 1
    border.color: Theme.tokens.colors.line03
    clip: true

    ReactionPanelModel {
        id: model
        // Without the tab column no sticker page can be reached: nothing to fetch.
        communityId: root.showTabs ? root.communityId : ""
    }

    function identity() {
        const out = []
        for (let i = 0; i < tabs.length; ++i) out.push(i)
        return out
    }
    onTabsChanged: {
        if (warps === 0) shown = identity()
        if (current >= tabs.length) { current = 0; pager.contentY = 0 }
    }
    Component.onCompleted: shown = identity()

    function tapTab(i) {
        if (model.hasManage && i === tabs.length - 1) { manageChosen(i); return }
        select(i)
    }
    function select(i) {
        const from = current
        if (i === from || i < 0 || i >= tabs.length) return
        current = i
        slide.stop()
        const ms = model.switchMs(i - from)
        const neighbour = model.warpNeighbour(from, i)
        if (ms === 0) { pager.contentY = i * pageHeight; return }
        if (neighbour >= 0) {
            // The neighbour shows the current content, so the jump to it shows nothing and the slide is one page.
            const copy = identity()
            copy[neighbour] = from
            copy[from] = neighbour
            warps += 1
            shown = copy
            pager.contentY = neighbour * pageHeight
        }
        slide.duration = ms
        slide.to = i * pageHeight
        slide.warped = neighbour >= 0
        slide.start()
    }
    NumberAnimation {
        id: slide
        property bool warped: false
        target: pager
        property: "contentY"
        easing.type: Easing.InOutQuad
        onStopped: {
            if (!warped) return
            warped = false
            root.warps -= 1
            root.shown = root.identity()
            pager.contentY = root.current * root.pageHeight
        }
    }
    onCurrentChanged: Qt.callLater(centreTab)
    function centreTab() {
        centring.to = model.scrollOffset(current, tabList.height, tabList.contentHeight)
        centring.restart()
    }
    NumberAnimation { id: centring; target: tabList; property: "contentY"; duration: 180; easing.type: Easing.OutCubic }

    // Presses on the panel stay here: rows under it must not take them too.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }

    Item {
        id: tabColumn
        visible: root.showTabs
        width: 49
        height: root.pageHeight
        Flickable {
            id: tabList
            objectName: "reactionTabList"
            anchors.fill: parent
            anchors.margins: 8
            contentHeight: tabItems.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: tabItems
                Repeater {
                    model: root.tabs
                    delegate: Item {
                        id: tab
                        required property int index
                        required property var modelData
                        objectName: "reactionTab_" + modelData.key
                        width: 32
                        height: 40
                        Rectangle {
                            y: 4
                            width: 32
                            height: 32
                            radius: 6
                            color: root.current === tab.index ? Theme.tokens.colors.fill01 : "transparent"
                            Rectangle {
                                anchors.fill: parent
                                radius: 6
                                color: Theme.tokens.colors.fill02
                                visible: tabHover.hovered
                            }
                            KvlIcon {
                                visible: tab.modelData.glyph !== 0
                                anchors.centerIn: parent
                                codePoint: tab.modelData.glyph
                                size: 20
                                color: Theme.tokens.colors.icon02
                            }
                            Image {
                                visible: tab.modelData.glyph === 0
                                anchors.centerIn: parent
                                width: 24
                                height: 24
                                fillMode: Image.PreserveAspectCrop
                                sourceSize: Qt.size(160, 160)
                                source: tab.modelData.icon
                            }
                            HoverHandler { id: tabHover; cursorShape: Qt.PointingHandCursor }
                            TapHandler {
                                gesturePolicy: TapHandler.ReleaseWithinBounds
                                onTapped: root.tapTab(tab.index)
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: Theme.tokens.colors.line03
        }
    }

    Flickable {
        id: pager
        objectName: "reactionPager"
        x: root.showTabs ? tabColumn.width : 0
        width: 452
        height: root.pageHeight
        contentHeight: pages.implicitHeight
        interactive: false
        clip: true
        Column {
            id: pages
            Repeater {
                model: root.shown.length
                delegate: Loader {
                    id: page
                    required property int index
                    readonly property var tab: root.tabs[root.shown[index]] || null
                    width: 452
                    height: root.pageHeight
                    // Pages far from the shown one are not made until reached.
                    active: tab !== null && (index === root.current || Math.abs(pager.contentY - index * root.pageHeight) < root.pageHeight * 1.5)
                    sourceComponent: !tab ? null : tab.kind === "emoji" ? emojiPage : tab.kind === "stickers" ? stickerPage : null
                    onLoaded: item.tab = Qt.binding(() => page.tab)
                }
            }
        }
    }

    Component {
        id: emojiPage
        Flickable {
            property var tab
            objectName: "reactionEmojiPage"
            contentHeight: emojiGrid.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Grid {
                id: emojiGrid
                x: 16
                y: 16
                columns: 9
                spacing: 20
                Repeater {
                    model: root.names
                    delegate: KvlTooltip {
                        id: item
                        required property string modelData
                        message: modelData
                        direction: KvlTooltip.Up
                        delay: 500
                        width: 28
                        height: 28
                        Image {
                            objectName: "emoji_" + item.modelData
                            anchors.fill: parent
                            sourceSize: Qt.size(Math.round(33 * Screen.devicePixelRatio), Math.round(33 * Screen.devicePixelRatio))
                            source: ImRows.emojiUrl(item.modelData)
                            scale: pickHover.hovered ? 1.2 : 1
                            Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutQuad } }
                            HoverHandler { id: pickHover; cursorShape: Qt.PointingHandCursor }
                            TapHandler {
                                gesturePolicy: TapHandler.ReleaseWithinBounds
                                onTapped: root.selected(item.modelData)
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: stickerPage
        Flickable {
            id: stickers
            property var tab
            objectName: "reactionStickerPage"
            contentHeight: stickerColumn.implicitHeight + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: stickerColumn
                x: 16
                y: 8
                width: stickers.width - 32
                spacing: 8
                Text {
                    objectName: "stickerPageTitle_" + (stickers.tab ? stickers.tab.key : "")
                    width: parent.width
                    text: stickers.tab ? stickers.tab.title : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: Theme.tokens.colors.text01
                }
                Column {
                    objectName: "stickerPageEmpty_" + (stickers.tab ? stickers.tab.key : "")
                    visible: stickers.tab !== null && stickers.tab.images.length === 0
                    width: parent.width
                    topPadding: 100
                    spacing: 8
                    KvlIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        codePoint: 0xF1E2  // the font's picture glyph
                        size: 24
                        color: Theme.tokens.colors.icon03
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: Tr.reactionPanelNoEmoji
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text03
                    }
                }
                Grid {
                    id: stickerGrid
                    columns: 6
                    spacing: 8
                    readonly property real cell: (stickerColumn.width - 5 * spacing) / 6
                    Repeater {
                        model: stickers.tab ? stickers.tab.images.length : 0
                        delegate: Rectangle {
                            id: sticker
                            required property int index
                            objectName: "sticker_" + (stickers.tab ? stickers.tab.key : "") + "_" + index
                            width: stickerGrid.cell
                            height: stickerGrid.cell
                            radius: 4
                            color: Theme.tokens.colors.schemesSurfaceContainerHigh
                            scale: stickerHover.hovered ? 1.12 : 1
                            Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutCubic } }
                            Image {
                                id: stickerPicture
                                anchors.fill: parent
                                fillMode: Image.PreserveAspectFit
                                sourceSize: Qt.size(160, 160)
                                source: stickers.tab.urls[sticker.index]
                            }
                            // The broken tile: a refused address or a failed load.
                            Text {
                                objectName: "stickerBroken_" + sticker.index
                                anchors.centerIn: parent
                                visible: stickers.tab.urls[sticker.index].length === 0 ||
                                         stickerPicture.status === Image.Error
                                text: "?"
                                color: Theme.tokens.colors.text03
                                font.pixelSize: 18
                            }
                            HoverHandler { id: stickerHover; cursorShape: Qt.PointingHandCursor }
                            TapHandler {
                                gesturePolicy: TapHandler.ReleaseWithinBounds
                                onTapped: root.stickerPicked(stickers.tab.images[sticker.index])
                            }
                        }
                    }
                }
            }
        }
    }
}
