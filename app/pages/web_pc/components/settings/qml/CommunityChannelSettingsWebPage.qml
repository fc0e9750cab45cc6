// "Channel Settings" of a community: its channels under their categories, dragged by their handles within a
// category, into another or out of all; categories dragged with their channels. Each drop is stored at once.
// "Create" opens the category and channel creation pages; a row's gear or "Edit" opens its settings.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.WebPc.Settings

Item {
    id: page
    objectName: "communityChannelSettingsWebPage"
    property var dialogModel: null
    readonly property string communityId: dialogModel ? dialogModel.communityId : ""
    readonly property alias editor: editor
    readonly property Flickable primaryScroll: list

    ChannelListEditorModel {
        id: editor
        communityId: page.communityId
        // The new row, once built, is scrolled into view.
        onCreated: (id) => Qt.callLater(() => {
            const row = editor.rowOf(id)
            if (row >= 0)
                list.positionViewAtIndex(row, ListView.Contain)
        })
    }

    Item {
        id: header
        x: 32
        y: 20
        width: parent.width - 64
        height: 40
        Rectangle {
            x: 36
            width: parent.width - 36 - create.width - 8
            height: 40
            radius: 8
            color: Theme.tokens.colors.fill03
            border.color: Theme.tokens.colors.border01
            Text {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.cmgCreateCategory + "/" + Tr.channelMenuCreateChannel
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text03
            }
        }
        AppFilledButton {
            id: create
            objectName: "channelListCreate"
            visible: editor.canManage
            anchors.right: parent.right
            width: 100
            label: Tr.cmgCreate
            glyph: 0xF28F
            iconAtEnd: true
            pressHandler: () => KvlAppMenu.showContextMenu(create, [
                { label: Tr.cmgCreateCategory, icon: 0xF2C6, onTap: () => Qt.callLater(() => editor.create("category")) },
                { label: Tr.channelMenuCreateChannel, icon: 0xF286, onTap: () => Qt.callLater(() => editor.create("channel")) }
            ], 200)
        }
    }

    ListView {
        id: list
        objectName: "channelListEditor"
        anchors { top: header.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom
                  leftMargin: 32; rightMargin: 32 }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // The dialog's scrollbar turns the page.
        interactive: false
        model: editor
        delegate: Loader {
            id: slot
            required property int index
            required property string kind
            required property string channelId
            required property string name
            required property int type
            required property bool divider
            required property bool emptyGroup
            width: ListView.view.width
            sourceComponent: kind === "channel" ? channelRow : kind === "category" ? categoryRow : gapRow

            Component {
                id: gapRow
                DragSortTarget {
                    id: gap
                    objectName: "channelListGap_" + slot.index
                    width: slot.width
                    height: slot.kind === "categoryEnd" ? 10 : (slot.emptyGroup ? 28 : 10)
                    indicatorInset: 36
                    targetEnabled: editor.canManage
                    canAccept: (v) => page.accepts(v, slot.index)
                    acceptAction: (v) => page.drop(v, slot.index)
                    lineFor: (v) => page.drawsLine(v, slot.index)
                    lineShown: page.categoryLine === slot.index
                    onHighlightedChanged: page.hover(gap, slot.index)
                }
            }
            Component {
                id: channelRow
                DragSortItem {
                    id: item
                    objectName: "channelListRow_" + slot.channelId
                    width: slot.width
                    height: 50
                    // Nothing of a row reaches past it (its raised copy moves to the window): a clipping row lets
                    // the pointer's searches (drop target, cursor, hover) skip every row the pointer is not over.
                    clip: true
                    indicatorInset: 36
                    dragEnabled: editor.canManage
                    dragData: ({ kind: "channel", id: slot.channelId })
                    canAccept: (v) => page.accepts(v, slot.index)
                    acceptAction: (v) => page.drop(v, slot.index)
                    target.lineFor: (v) => page.drawsLine(v, slot.index)
                    target.lineShown: page.categoryLine === slot.index
                    Connections { target: item.target; function onHighlightedChanged() { page.hover(item.target, slot.index) } }
                    rowComponent: Rectangle {
                        id: rowRoot
                        property var sortItem: null
                        property bool feedback: false
                        radius: 8
                        color: sortItem && sortItem.hovered ? Theme.tokens.colors.fill03 : (feedback ? Theme.tokens.colors.fill04 : "transparent")
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 0
                            DragSortHandle { sortItem: parent.parent.sortItem; feedback: parent.parent.feedback; width: 36; height: 50 }
                            ChannelIcon { anchors.verticalCenter: parent.verticalCenter; type: slot.type; size: 18 }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                leftPadding: 8
                                width: rowRoot.width - 36 - 18 - 36
                                text: slot.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font { family: Theme.controls.fontFamily; pixelSize: 15 }
                                color: Theme.tokens.colors.text01
                            }
                        }
                        AppIconButton {
                            objectName: "channelSettingsButton"
                            visible: !!parent.sortItem && parent.sortItem.hovered
                            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            glyph: 0xF108
                            iconSize: 18
                            tapHandler: () => SettingsDialogs.showUserSettingsDialog(Settings.channelInfo, Settings.channelSettings,
                                                                                     slot.channelId, page.communityId)
                        }
                        Rectangle {
                            visible: slot.divider && !parent.feedback
                            x: 36
                            anchors.bottom: parent.bottom
                            width: parent.width - 36
                            height: 1
                            color: Theme.tokens.colors.line06
                        }
                    }
                }
            }
            Component {
                id: categoryRow
                DragSortItem {
                    id: item
                    objectName: "channelListCategory_" + slot.channelId
                    width: slot.width
                    height: 28
                    // Nothing of a row reaches past it (its raised copy moves to the window): a clipping row lets
                    // the pointer's searches (drop target, cursor, hover) skip every row the pointer is not over.
                    clip: true
                    indicatorInset: 36
                    dragEnabled: editor.canManage
                    dragData: ({ kind: "category", id: slot.channelId })
                    canAccept: (v) => page.accepts(v, slot.index)
                    acceptAction: (v) => page.drop(v, slot.index)
                    target.lineFor: (v) => page.drawsLine(v, slot.index)
                    target.lineShown: page.categoryLine === slot.index
                    Connections { target: item.target; function onHighlightedChanged() { page.hover(item.target, slot.index) } }
                    rowComponent: Rectangle {
                        id: rowRoot
                        property var sortItem: null
                        property bool feedback: false
                        radius: 8
                        color: sortItem && sortItem.hovered ? Theme.tokens.colors.fill03 : (feedback ? Theme.tokens.colors.fill04 : "transparent")
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            DragSortHandle { sortItem: parent.parent.sortItem; feedback: parent.parent.feedback; width: 36; height: 28 }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: rowRoot.width - 36 - 80
                                text: slot.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                                color: Theme.tokens.colors.text02
                            }
                        }
                        AppLinkButton {
                            objectName: "categoryEditButton"
                            visible: !parent.feedback
                            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            glyph: 0xF177
                            label: Tr.rlEdit
                            pressHandler: () => SettingsDialogs.showUserSettingsDialog(Settings.categoryInfo, Settings.categorySettings,
                                                                                       slot.channelId, page.communityId)
                        }
                    }
                }
            }
        }
    }

    // A dragged category goes before the block it is over: its line is drawn on the block's head, not on the
    // row under the pointer.
    property int hoverRow: -1
    property var hoverValue: undefined
    readonly property int categoryLine: hoverValue !== undefined && hoverValue.kind === "category" && hoverRow >= 0
                                        ? editor.categoryLineRow(hoverRow) : -1
    function hover(target, row) {
        if (target.highlighted) {
            hoverRow = row
            hoverValue = target.hoveredValue
        } else if (hoverRow === row) {
            hoverRow = -1
            hoverValue = undefined
        }
    }
    function drawsLine(value, row) { return !value || value.kind !== "category" || editor.categoryLineRow(row) === row }

    // Which payload a row or gap takes: a channel where the rules allow it, a category on the rows of a block.
    function accepts(value, row) {
        return value.kind === "category" ? editor.acceptsCategory(value.id, row) : editor.acceptsChannel(value.id, row)
    }
    function drop(value, row) {
        if (value.kind === "category")
            editor.dropCategory(value.id, row)
        else
            editor.dropChannel(value.id, row)
    }

}
