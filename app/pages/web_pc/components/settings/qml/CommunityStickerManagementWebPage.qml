// A community's "Community Emoji Management": the rules and the upload button, the group count with the
// sorting menu, and the stickers by group in rows built as they scroll into view. Every change goes through
// the page's model, one at a time; the dialogs work on copies.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings

Item {
    id: page
    objectName: "communityStickerManagementWebPage"
    property QtObject dialogModel: null
    readonly property alias primaryScroll: list
    readonly property alias model: stickers
    readonly property real columnX: Math.max(32, (width - 764) / 2)
    readonly property real columnWidth: Math.min(764, width - 64)
    // The row whose actions the pointer rests on: one handler for the whole list tells the rows, where a hover
    // handler in each row made the window's hover walk go into every one of them.
    property string pointedRowId: ""

    StickerManagementWebModel {
        id: stickers
        communityId: page.dialogModel ? page.dialogModel.communityId : ""
        onWarning: (text) => Toast.warning(text)
        onFilePicked: (path, gif) => page.showUploadDialog("", path, gif)
    }

    function dialog(title, file, properties, width) {
        return DialogHost.showDialogRoute({
            cardWidth: width, maxHeight: 720, crossAxisAlignment: Qt.AlignLeft,
            padding: { left: 24, top: 24, right: 24, bottom: 24 },
            title: { title: title, crossAxisAlignment: Qt.AlignLeft },
            childSource: Qt.resolvedUrl(file),
            childProperties: Object.assign({ model: stickers }, properties)
        })
    }
    function showUploadDialog(stickerId, path, gif) {
        return dialog(stickerId === "" ? Tr.csmUploadEmojis : Tr.swpEditTitle, "StickerUploadDialog.qml",
                      { stickerId: stickerId, filePath: path, gif: gif }, 860)
    }
    function showStickerSortingDialog() {
        if (stickers.beginStickerSort())
            dialog(Tr.csmEmojiSorting, "StickerSortingDialog.qml", {}, 820)
    }
    function pointAt(p) {
        const at = list.mapFromItem(page, p.x, p.y)
        const row = list.itemAt(at.x + list.contentX, at.y + list.contentY)
        const actions = row && row.actions && row.actions.visible ? row.actions : null
        pointedRowId = actions && actions.contains(actions.mapFromItem(page, p.x, p.y)) ? row.rowId : ""
    }
    function showGroupSortingDialog() {
        if (stickers.beginGroupSort())
            dialog(Tr.csmGroupSorting, "StickerGroupSortingDialog.qml", {}, 820)
    }

    ListView {
        id: list
        objectName: "stickerWebList"
        anchors.fill: parent
        // The dialog's scrollbar turns the page; the page's own wheel handling would move it twice.
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: stickers.status === "data" ? stickers.rows : null
        reuseItems: true
        cacheBuffer: 280
        // Rows move under a resting pointer.
        onContentYChanged: if (pointer.hovered) page.pointAt(pointer.point.position)

        header: Column {
            x: page.columnX
            width: page.columnWidth
            topPadding: 20
            Text {
                objectName: "settingsHeading"
                text: Tr.wpsCommunityEmojiManagement
                textFormat: Text.PlainText
                font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Item { width: 1; height: 40 }
            Item {
                visible: stickers.status === "loading"
                width: parent.width
                height: Math.max(200, page.height - 140)
                LoadingIndicator2 { objectName: "stickerWebLoading"; anchors.centerIn: parent; size: 32 }
            }
            Item {
                visible: stickers.status === "error"
                width: parent.width
                height: Math.max(320, page.height - 140)
                EmptyView {
                    objectName: "stickerWebError"
                    anchors.fill: parent
                    illustration: "No_network"
                    text: Tr.swpLoadFailed
                    buttonLabel: Tr.swpReload
                    buttonAction: () => stickers.reload()
                }
            }
            Column {
                visible: stickers.status === "data"
                width: parent.width
                Item {
                    width: parent.width
                    height: info.height
                    Column {
                        id: info
                        width: parent.width - upload.width - 24
                        spacing: 4
                        Text {
                            bottomPadding: 8
                            text: Tr.csmHeaderLimit
                            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                            color: Theme.tokens.colors.text01
                        }
                        Repeater {
                            model: [Tr.csmReqFormats, Tr.csmReqSize, Tr.csmReqDimensions, Tr.csmReqName]
                            Text {
                                required property string modelData
                                width: info.width
                                wrapMode: Text.Wrap
                                text: modelData
                                font { family: Theme.controls.fontFamily; pixelSize: 13 }
                                color: Theme.tokens.colors.text03
                            }
                        }
                    }
                    AppFilledButton {
                        id: upload
                        objectName: "stickerWebUpload"
                        anchors.right: parent.right
                        glyph: 0xF115
                        label: Tr.csmUploadEmojis
                        enabled: stickers.canManage && !stickers.busy
                        pressHandler: () => stickers.pickFile()
                    }
                }
                Item { width: 1; height: 24 }
                Item {
                    width: parent.width
                    height: 32
                    Text {
                        objectName: "stickerWebGroupCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: Tr.csmGroupsCount(stickers.groupCount)
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text02
                    }
                    Item {
                        visible: stickers.hasStickers
                        anchors.right: parent.right
                        width: 32
                        height: 32
                        AppIconButton3 {
                            objectName: "stickerWebSortMenuButton"
                            anchors.centerIn: parent
                            size: ButtonStyle.ButtonSize.Small
                            glyph: 0xF182
                            enabled: !stickers.busy
                            pressHandler: () => { sortMenu.active = true; sortMenu.item.toggle() }
                        }
                        Loader {
                            id: sortMenu
                            active: false
                            anchors.fill: parent
                            sourceComponent: AppContextMenu {
                                objectName: "stickerWebSortMenu"
                                direction: 10   // towards the bottom left
                                menuWidth: 198
                                items: [
                                    { label: Tr.csmGroupSorting, onTap: () => page.showGroupSortingDialog() },
                                    { label: Tr.csmEmojiSorting, onTap: () => page.showStickerSortingDialog() }
                                ]
                            }
                        }
                    }
                }
                Item { width: 1; height: 24 }
                Item {
                    visible: !stickers.hasStickers
                    width: parent.width
                    height: 320
                    EmptyView {
                        objectName: "stickerWebEmpty"
                        anchors.fill: parent
                        illustration: "EmptyGray"
                        text: Tr.csmNotUploaded
                    }
                }
            }
        }
        footer: Item { width: 1; height: 12 }

        delegate: StickerWebRow {
            x: page.columnX
            width: page.columnWidth
            model: stickers
            actionsPointed: sticker && rowId === page.pointedRowId
            onEditRequested: (stickerId) => page.showUploadDialog(stickerId, "", false)
        }
    }

    HoverHandler {
        id: pointer
        onPointChanged: if (hovered) page.pointAt(point.position)
        onHoveredChanged: if (!hovered) page.pointedRowId = ""
    }
}
