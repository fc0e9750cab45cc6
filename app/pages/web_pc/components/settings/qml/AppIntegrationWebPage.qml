// A community's "App Integration": the store with its search, the apps the community has added and the grid of
// all apps; choosing one shows its detail in the same place, with a back button in the pinned header.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.Settings
import Korvella.WebPc.Components

Item {
    id: page
    objectName: "appIntegrationWebPage"
    property QtObject dialogModel: null
    readonly property alias primaryScroll: frame
    readonly property alias model: apps
    readonly property bool inDetail: apps.selected.appId !== undefined

    AppIntegrationWebModel {
        id: apps
        communityId: page.dialogModel ? page.dialogModel.communityId : ""
        onSelectedChanged: frame.contentY = 0
    }

    // Pull to refresh. The frame takes no drag of its own (the dialog's bar scrolls it), so a drag down while the
    // list is at its top pulls the page, whatever its length; let go past the trigger, the store reloads and the
    // indicator holds until the answer, then tells how it went for a second.
    DragHandler {
        id: pull
        objectName: "appStorePull"
        target: null
        xAxis.enabled: false
        enabled: !page.inDetail
        property real pulled: 0
        property int mode: ListDecisions.Inactive
        property int result: ListDecisions.NoResult
        readonly property real triggerDistance: 50
        readonly property bool busy: mode === ListDecisions.Processing || mode === ListDecisions.Processed
        onTranslationChanged: {
            if (!active || busy) return
            pulled = frame.contentY <= 0 ? Math.max(0, translation.y / 2) : 0
            mode = pulled <= 0 ? ListDecisions.Inactive : pulled >= triggerDistance ? ListDecisions.Armed
                                                                                     : ListDecisions.Drag
        }
        onActiveChanged: {
            if (active || busy) return
            if (mode !== ListDecisions.Armed) {
                pulled = 0
                mode = ListDecisions.Inactive
                return
            }
            pulled = triggerDistance
            mode = ListDecisions.Processing
            apps.refresh()
        }
    }
    Connections {
        target: apps
        function onStateChanged() {
            if (pull.mode !== ListDecisions.Processing || apps.loading) return
            pull.result = apps.refreshFailed ? ListDecisions.Failed : ListDecisions.Success
            pull.mode = ListDecisions.Processed
            pullDone.restart()
        }
    }
    Timer {
        id: pullDone
        interval: 1000
        onTriggered: { pull.pulled = 0; pull.mode = ListDecisions.Inactive }
    }
    Loader {
        active: pull.pulled > 0
        width: frame.width
        sourceComponent: ClassicIndicator {
            objectName: "appStoreRefresh"
            width: frame.width
            triggerDistance: pull.triggerDistance
            mode: pull.mode
            result: pull.result
            offset: pull.pulled
        }
    }

    SettingsPageFrame {
        id: frame
        objectName: "appStoreScroll"
        anchors { fill: parent; topMargin: pull.pulled }
        heading: page.inDetail ? "" : Tr.wpiAppStore
        headingGap: 16
        onContentYChanged: if (!page.inDetail && contentY + height >= contentHeight - 200) apps.loadMore()

        // ---- the list ----
        HookDenseUiSearch {
            objectName: "appStoreSearch"
            visible: !page.inDetail
            width: parent.width
            hintText: Tr.wpiSearchHint
            changeHandler: (text) => apps.textChanged(text)
            onFocusChange: (focus) => apps.focusChanged(focus)
            onSubmitted: (text) => apps.submitted(text)
        }
        LoadingIndicator {
            objectName: "appStoreLoading"
            visible: !page.inDetail && apps.loading
            anchors.horizontalCenter: parent.horizontalCenter
            size: 32
        }
        Column {
            objectName: "appStoreEmpty"
            visible: !page.inDetail && !apps.loading && apps.count === 0
            width: parent.width
            topPadding: 60
            spacing: 12
            KvlIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: 62122
                size: 64
                color: Theme.tokens.colors.icon07
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Tr.wpiNotFound
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text03
            }
        }
        Column {
            id: list
            visible: !page.inDetail && !apps.loading && apps.count > 0
            width: parent.width
            spacing: 12
            Text {
                visible: apps.showAdded
                text: Tr.wpiAdded
                font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            ListView {
                objectName: "addedAppsRow"
                visible: apps.showAdded
                width: parent.width
                height: 174
                orientation: ListView.Horizontal
                spacing: 16
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: apps.addedApps
                delegate: Item {
                    id: tile
                    required property var modelData
                    objectName: "addedApp_" + modelData.appId
                    width: 143
                    height: 173
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: hover.hovered ? Theme.tokens.colors.fill03 : "transparent"
                        Behavior on color { ColorAnimation { duration: 120 } }
                    }
                    AppIconTile {
                        x: 12
                        y: 8
                        width: 119
                        height: 119
                        source: tile.modelData.icon
                        name: tile.modelData.name
                    }
                    Text {
                        x: 8
                        y: 135
                        width: parent.width - 16
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: tile.modelData.name
                        textFormat: Text.PlainText
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text01
                    }
                    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: apps.select(tile.modelData.appId) }
                }
            }
            Text {
                visible: apps.showAllHeading
                text: Tr.wpiAllApps
                font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            // The room of all the cards in the page; the grid itself lies over it (`gridPort`).
            Item {
                id: gridArea
                width: parent.width
                readonly property real cellHeight: 144 + 15
                // The cards' add-button faces share one geometry and the two colour sets.
                readonly property buttonGeometry addGeometry:
                    ButtonStyle.geometry(ButtonStyle.ButtonSize.Small, ButtonStyle.ButtonType.Adaptive)
                readonly property buttonColors addColors: Theme.tokens.buttons.filledPrimary
                readonly property buttonColors addedColors:
                    ButtonStyle.filled(Theme.tokens, ButtonStyle.FilledVariant.Primary, true, false, false, false)
                readonly property real addHeight:
                    Math.max(addGeometry.minHeight, Math.round(addGeometry.labelSize * addGeometry.labelLineHeight))
                height: Math.max(0, Math.ceil(apps.count / 2) * cellHeight - 15)
            }
            Item { width: 1; height: 4 }
        }

        // ---- one app ----
        Item {
            visible: page.inDetail
            width: parent.width
            height: 40
        }
        Text {
            visible: page.inDetail
            text: Tr.wpiAccountSettings
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
            color: Theme.tokens.colors.text03
        }
        Loader {
            active: page.inDetail
            visible: active
            width: parent.width
            sourceComponent: AppDetailCard { model: apps; compact: false }
        }
    }

    // The store's grid, over its room in the page, cut to the frame's window: the rows in the window (and a few
    // beyond) are all that is made. It lies outside the frame's content, so a step of the page's scroll moves the
    // grid's rows once, not the page, the grid and its rows (each move walks every card below it).
    Item {
        id: gridPort
        objectName: "appStoreGrid"
        // The room's place in the page, read again whenever the page scrolls, moves or lays out anew.
        readonly property point areaAt: {
            frame.contentY + frame.y + frame.width + frame.contentHeight
            return gridArea.mapToItem(page, 0, 0)
        }
        readonly property real areaTop: areaAt.y
        visible: list.visible
        x: areaAt.x
        y: Math.max(frame.y, areaTop)
        width: gridArea.width + 20
        height: Math.max(0, Math.min(frame.y + frame.height, areaTop + gridArea.height) - y)
        clip: true
        HoverHandler {
            id: cardsHover
            cursorShape: grid.hoveredCell ? Qt.PointingHandCursor : Qt.ArrowCursor
            onPointChanged: grid.hoverAt(point.position)
            onHoveredChanged: grid.hoverAt(point.position)
        }
        // A tap on the add button's face (a touch, with no hover to make the button) adds; elsewhere on
        // a card it opens the app.
        TapHandler {
            onTapped: (point) => {
                const cell = grid.cellAt(point.position)
                if (!cell) return
                if (!cell.added && grid.onAddSlot(cell, point.position)) apps.addApp(cell.appId)
                else apps.select(cell.appId)
            }
        }
        GridView {
            id: grid
            width: parent.width
            height: parent.height
            // How far the area's top lies above the port's: the rows the page has scrolled past.
            readonly property real shown: gridPort.y - gridPort.areaTop
            onShownChanged: contentY = shown
            // The view's own resets (a new search) would move its rows off the area's window.
            onContentYChanged: {
                if (contentY !== shown) contentY = shown
                hoverAt(cardsHover.point.position)
            }
            interactive: false
            reuseItems: true
            cellWidth: (gridArea.width + 20) / 2
            cellHeight: gridArea.cellHeight
            model: apps
            readonly property real cardWidth: gridArea.width / 2 - 10
            readonly property real cardHeight: 144
            // The card under the pointer. The store scrolls through hundreds of cards, each made anew as
            // it comes into view, so the pointer handlers and the add button are the grid's, one of each,
            // rather than every card's.
            property Item hoveredCell: null
            // The cell whose card is at `p` (in the port), or null in the gaps between cards.
            function cellAt(p) {
                const cx = p.x + contentX, cy = p.y + contentY
                const i = indexAt(cx, cy)
                if (i < 0) return null
                const col = i % 2, row = Math.floor(i / 2)
                if (cx - col * cellWidth >= cardWidth || cy - row * cellHeight >= cardHeight) return null
                return itemAtIndex(i)
            }
            function hoverAt(p) { hoveredCell = cardsHover.hovered ? cellAt(p) : null }
            // Whether `p` (in the port) is on the add button of `cell`'s card.
            function onAddSlot(cell, p) {
                const q = gridPort.mapToItem(cell, p.x, p.y)
                return q.x >= cardWidth - 12 - 110 && q.x < cardWidth - 12
                    && q.y >= cardHeight - 12 - gridArea.addHeight && q.y < cardHeight - 12
            }
            // The hovered card's add button, over its face.
            Loader {
                id: addButton
                readonly property Item cell: grid.hoveredCell
                active: cell !== null
                z: 2  // over the cards
                x: cell ? cell.x + grid.cardWidth - 12 - width : 0
                y: cell ? cell.y + grid.cardHeight - 12 - height : 0
                width: 110
                height: gridArea.addHeight
                sourceComponent: AppFilledButton {
                    objectName: "appCardAdd"
                    size: ButtonStyle.ButtonSize.Small
                    label: addButton.cell && addButton.cell.added ? Tr.wpiAdded : Tr.wpiAddApp
                    glyph: addButton.cell && addButton.cell.added ? 0 : 0xF1F8
                    pressHandler: !addButton.cell || addButton.cell.added
                                  ? null : () => apps.addApp(addButton.cell.appId)
                }
            }
            delegate: Item {
                id: cell
                required property string appId
                required property string name
                required property string icon
                required property string description
                required property bool added
                width: grid.cellWidth
                height: grid.cellHeight
                Rectangle {
                    id: card
                    objectName: "appCard_" + cell.name
                    width: grid.cardWidth
                    height: grid.cardHeight
                    radius: 12
                    color: Theme.tokens.colors.background02
                    border.width: grid.hoveredCell === cell ? 1 : 0
                    border.color: Theme.tokens.colors.line02
                    AppIconTile {
                        x: 12
                        y: 12
                        width: 120
                        height: 120
                        source: cell.icon
                        name: cell.name
                    }
                    Column {
                        x: 144
                        y: 14
                        width: card.width - 156
                        spacing: 6
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: cell.name
                            textFormat: Text.PlainText
                            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                            color: Theme.tokens.colors.text01
                        }
                        Text {
                            width: parent.width
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            text: cell.description !== "" ? cell.description : Tr.wpiNoIntroduction
                            textFormat: Text.PlainText
                            font { family: Theme.controls.fontFamily; pixelSize: 13 }
                            color: Theme.tokens.colors.text03
                        }
                    }
                    // The add button's resting face; the grid's button covers it under the pointer.
                    Rectangle {
                        id: face
                        objectName: "appCardAddFace"
                        readonly property buttonColors colors: cell.added ? gridArea.addedColors : gridArea.addColors
                        visible: addButton.cell !== cell || !addButton.item
                        anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
                        width: 110
                        height: gridArea.addHeight
                        radius: gridArea.addGeometry.hasShape ? gridArea.addGeometry.radius : height / 2
                        color: colors.fill
                        border.width: colors.borderWidth
                        border.color: colors.border
                        KvlIcon {
                            visible: !cell.added
                            x: faceLabel.x - gridArea.addGeometry.iconSpacing - width
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: 0xF1F8
                            size: gridArea.addGeometry.iconSize
                            color: face.colors.foreground
                        }
                        Text {
                            id: faceLabel
                            x: (face.width - implicitWidth + (cell.added ? 0 : gridArea.addGeometry.iconSize
                                                                           + gridArea.addGeometry.iconSpacing)) / 2
                            anchors.verticalCenter: parent.verticalCenter
                            text: cell.added ? Tr.wpiAdded : Tr.wpiAddApp
                            textFormat: Text.PlainText
                            font: gridArea.addGeometry.font
                            color: face.colors.foreground
                        }
                    }
                }
            }
        }
    }

    // The detail's pinned header: back, the name and, once the card has scrolled away, its actions.
    Rectangle {
        objectName: "appDetailHeader"
        visible: page.inDetail
        x: frame.width > 828 ? (frame.width - 764) / 2 : 32
        width: Math.min(764, frame.width - 64)
        y: 0
        height: 60
        color: Theme.tokens.colors.background01
        WebIconButton {
            objectName: "appDetailBack"
            anchors.verticalCenter: parent.verticalCenter
            icon: 0xF104
            size: 32
            onTap: () => apps.select("")
        }
        Text {
            x: 44
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 44 - (compactLoader.item ? compactLoader.item.width + 12 : 0)
            elide: Text.ElideRight
            text: apps.selected.name || ""
            textFormat: Text.PlainText
            font { family: Theme.controls.fontFamily; pixelSize: 24; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Loader {
            id: compactLoader
            objectName: "appCompactActions"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            active: page.inDetail && apps.showsCompactActions(frame.contentY)
            opacity: active ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            sourceComponent: AppDetailCard { model: apps; compact: true }
        }
    }
}
