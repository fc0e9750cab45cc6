// The user's saved stickers: a grid of five a row behind an add tile; in edit mode chosen stickers carry their
// place in the choice and move to the top or go.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.MyStickers

Rectangle {
    id: page
    objectName: "myStickersPage"
    readonly property alias model: mine
    color: Theme.tokens.colors.background02

    MyStickersModel {
        id: mine
        onSucceeded: (text) => Toast.success(text)
        onFailed: (text) => Toast.error(text)
    }

    SubtitleAppBar {
        id: bar
        objectName: "myStickersAppBar"
        width: parent.width
        title: Tr.mspTitle
        subtitle: Tr.mspCount(mine.count)
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
        actions: [
            AppBarAction {
                custom: Component {
                    AppTextButton {
                        objectName: "myStickersModeAction"
                        visible: mine.editMode || (mine.loaded && mine.count > 0)
                        label: mine.editMode ? Tr.mspDone : Tr.mspEdit
                        pressHandler: () => mine.editMode = !mine.editMode
                    }
                }
            }
        ]
    }

    Column {
        objectName: "myStickersLoading"
        visible: !mine.loaded
        anchors.centerIn: parent
        spacing: 8
        LoadingIndicator { anchors.horizontalCenter: parent.horizontalCenter }
        Text { text: Tr.csmLoading; color: Theme.tokens.colors.text03; font.pixelSize: 14 }
    }

    GridView {
        id: grid
        objectName: "myStickersGrid"
        visible: mine.loaded
        // The cells' trailing 8 lies inside the right margin of 10.
        anchors { top: bar.bottom; topMargin: 16; left: parent.left; leftMargin: 10; right: parent.right
                  rightMargin: 2; bottom: bottomBar.top; bottomMargin: 16 }
        clip: true
        // Five cells a row, 8 apart.
        readonly property real side: Math.floor(width / 5) - 8
        cellWidth: Math.floor(width / 5)
        cellHeight: cellWidth
        model: mine
        delegate: Item {
            id: cell
            required property string stickerId
            required property string image
            required property bool uploading
            required property bool addTile
            readonly property int place: mine.selection.indexOf(stickerId)
            width: grid.cellWidth
            height: grid.cellHeight
            Rectangle {
                objectName: "myStickersAdd"
                visible: cell.addTile
                width: grid.side; height: grid.side
                radius: 8
                color: "transparent"
                border.color: Theme.tokens.colors.line01
                opacity: mine.editMode ? 0.4 : 1
                Text {
                    anchors.centerIn: parent
                    text: "+"
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 28
                }
                TapHandler { enabled: !mine.editMode && !mine.busy; onTapped: mine.addSticker() }
            }
            Rectangle {
                objectName: "myStickerCell_" + cell.stickerId
                visible: !cell.addTile
                width: grid.side; height: grid.side
                radius: 8
                color: Theme.tokens.colors.background01
                border.color: Theme.tokens.colors.line01
                clip: true
                Image {
                    objectName: "myStickerImage_" + cell.stickerId
                    anchors { fill: parent; margins: 6 }
                    visible: !cell.uploading
                    source: cell.image
                    sourceSize: Qt.size(160, 160)
                    asynchronous: true
                    fillMode: Image.PreserveAspectFit
                }
                LoadingIndicator {
                    objectName: "myStickerUploading"
                    visible: cell.uploading
                    anchors.centerIn: parent
                    size: 16
                }
                SelectionIndicator {
                    objectName: "myStickerBadge_" + cell.stickerId
                    visible: mine.editMode
                    width: 35; height: 35
                    anchors { top: parent.top; right: parent.right; margins: 2 }
                    index: cell.place
                }
                TapHandler { enabled: mine.editMode; onTapped: mine.toggle(cell.stickerId) }
            }
        }
    }

    Rectangle {
        id: bottomBar
        objectName: "myStickersBottomBar"
        visible: mine.editMode
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? 72 : 0
        color: Theme.tokens.colors.background01
        Row {
            anchors { fill: parent; margins: 12 }
            spacing: 12
            AppOutlinedButton {
                objectName: "myStickersMoveToTop"
                width: (parent.width - 12) / 2
                anchors.verticalCenter: parent.verticalCenter
                label: Tr.mspMoveToTop
                enabled: mine.selection.length > 0 && !mine.busy
                pressHandler: () => mine.moveToTop()
            }
            AppFilledButton {
                objectName: "myStickersDelete"
                width: (parent.width - 12) / 2
                anchors.verticalCenter: parent.verticalCenter
                variant: ButtonStyle.FilledVariant.Dangerous
                label: Tr.mspDelete
                enabled: mine.selection.length > 0 && !mine.busy
                pressHandler: () => mine.removeSelected()
            }
        }
    }
}
