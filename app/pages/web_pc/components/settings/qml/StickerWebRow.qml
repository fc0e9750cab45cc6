// One row of the emoji page: a section heading (a group's name and count) or a sticker with its uploader and
// the edit and delete buttons. Both kinds have fixed heights, so the list never measures a row.
// Each row paints the page's own background as a solid fill: while the list scrolls, the software renderer then
// stops the repaint region of a row at its fill instead of adding every see-through item of every row to one region.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Rectangle {
    id: row
    required property string kind
    required property string rowId
    required property string name
    required property string image
    required property string userId
    required property string count
    required property bool first
    property QtObject model: null
    signal editRequested(string stickerId)

    // At rest an action is only its glyph; the real button and its tooltip (each tooltip a whole popover) are made
    // while the pointer is over the actions, so a row entering the list stays cheap. A tap at rest still acts.
    component RowAction: Item {
        id: action
        required property int glyph
        required property string message
        required property bool live
        required property var run
        required property bool usable
        // The real button while the pointer is over the actions.
        readonly property Item button: made.item ? made.item.button : null
        width: 32
        height: 32
        KvlIcon {
            anchors.centerIn: parent
            visible: !action.live
            codePoint: action.glyph
            size: ButtonStyle.iconButtonIconSize(ButtonStyle.ButtonSize.Small)
            color: ButtonStyle.icon(Theme.tokens, ButtonStyle.IconButtonVariant.Standard, !action.usable,
                                    false, false, false, false, false).foreground
        }
        TapHandler {
            enabled: !action.live && action.usable
            onTapped: action.run()
        }
        // The loaded item does not see this component's ids: it is handed what it shows when it is made.
        Loader {
            id: made
            anchors.fill: parent
            active: action.live
            sourceComponent: KvlTooltip {
                readonly property Item button: real
                direction: KvlTooltip.Up
                AppIconButton3 {
                    id: real
                    anchors.fill: parent
                    size: ButtonStyle.ButtonSize.Small
                }
            }
            onLoaded: {
                item.message = Qt.binding(() => action.message)
                item.button.glyph = action.glyph
                item.button.pressHandler = action.run
                item.button.enabled = Qt.binding(() => action.usable)
            }
        }
    }

    color: Theme.tokens.colors.background01
    objectName: (kind === "heading" ? "stickerWebHeading_" : "stickerWebRow_") + rowId
    height: kind === "heading" ? (first ? 30 : 50) : 56

    Item {
        visible: row.kind === "heading"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 8 }
        height: 22
        Text {
            anchors { left: parent.left; right: headingCount.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            text: row.name
            textFormat: Text.PlainText
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Text {
            id: headingCount
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: row.count
            font { family: Theme.controls.fontFamily; pixelSize: 13 }
            color: Theme.tokens.colors.text03
        }
    }

    Item {
        visible: row.kind === "sticker"
        anchors.fill: parent
        Row {
            width: 212
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Rectangle {
                width: 40
                height: 40
                radius: 4
                color: Theme.tokens.colors.fill01
                Image {
                    id: picture
                    anchors.fill: parent
                    source: row.kind === "sticker" ? row.image : ""
                    sourceSize: Qt.size(80, 80)
                    asynchronous: true
                    fillMode: Image.PreserveAspectFit
                }
                // The broken tile: a refused address or a failed load.
                Text {
                    anchors.centerIn: parent
                    visible: row.image.length === 0 || picture.status === Image.Error
                    text: "?"
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 18
                }
            }
            Text {
                width: 164
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: row.name
                textFormat: Text.PlainText
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text01
            }
        }
        Row {
            x: 244
            width: 212
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: row.kind === "sticker"
                sourceComponent: RealtimeAvatar { userId: row.userId; size: 24; showUserInfoOnTap: false }
            }
            Loader {
                width: 180
                anchors.verticalCenter: parent.verticalCenter
                active: row.kind === "sticker"
                sourceComponent: RealtimeNickname { userId: row.userId; showUserInfoOnTap: false }
            }
        }
        Row {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 8
            HoverHandler { id: actionsHover }
            RowAction {
                objectName: "stickerWebEdit_" + row.rowId
                glyph: 0xF177
                message: Tr.swpEdit
                live: actionsHover.hovered
                usable: row.model !== null && !row.model.busy
                run: () => { if (row.model.canManage) row.editRequested(row.rowId) }
            }
            RowAction {
                objectName: "stickerWebDelete_" + row.rowId
                glyph: 0xF194
                message: Tr.swpDelete
                live: actionsHover.hovered
                usable: row.model !== null && !row.model.busy
                run: () => row.model.deleteSticker(row.rowId)
            }
        }
    }
}
