// One row of the emoji page: a section heading (a group's name and count) or a sticker with its uploader and
// the edit and delete buttons. Both kinds have fixed heights, so the list never measures a row.
// The row's background, the heading's texts, the sticker's tile, name, uploader's name and action glyphs are
// drawn by one item (each drawn item is one more node every frame of a scroll walks and paints); the picture, the
// uploader's avatar and the actions' hit areas stay items. The background is a solid fill in the page's own
// colour: while the list scrolls, the software renderer then stops the repaint region of a row at its fill
// instead of adding every see-through item of every row to one region.
// The row tracks no pointer of its own: the list tells it through `actionsPointed` that the pointer rests on its
// actions (a hover handler in every row made the window's hover walk go into each of them).
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings

Item {
    id: row
    required property string kind
    required property string rowId
    required property string name
    required property string image
    required property string userId
    required property string count
    required property bool first
    property QtObject model: null
    // Set by the list while the pointer is over this row's actions.
    property bool actionsPointed: false
    // The actions' area, for the list to test a point against.
    readonly property Item actions: actionsArea
    signal editRequested(string stickerId)

    readonly property bool sticker: kind === "sticker"
    readonly property bool usable: model !== null && !model.busy

    // At rest an action is only its glyph, drawn by the row's face; the real button and its tooltip (each tooltip
    // a whole popover) are made while the pointer is over the actions, so a row entering the list stays cheap. A
    // tap at rest still acts.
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

    objectName: (kind === "heading" ? "stickerWebHeading_" : "stickerWebRow_") + rowId
    height: kind === "heading" ? (first ? 30 : 50) : 56

    StickerWebRowFace {
        id: face
        width: row.width
        height: row.height
        heading: row.kind === "heading"
        name: row.name
        count: row.kind === "heading" ? row.count : ""
        // The broken tile: a refused address or a failed load.
        broken: row.sticker && (row.image.length === 0 || picture.status === Image.Error)
        glyphsShown: row.sticker && !row.actionsPointed
        editGlyph: 0xF177
        deleteGlyph: 0xF194
        glyphSize: ButtonStyle.iconButtonIconSize(ButtonStyle.ButtonSize.Small)
        glyphColor: ButtonStyle.icon(Theme.tokens, ButtonStyle.IconButtonVariant.Standard, !row.usable,
                                     false, false, false, false, false).foreground
        uploader: row.sticker && uploaderName.hasName ? uploaderName.name : ""
        uploaderColor: uploaderName.roleColor.valid ? uploaderName.roleColor : Theme.tokens.colors.text01
        colors: Theme.tokens.colors
        fontFamily: Theme.controls.fontFamily
    }
    LiveNickname {
        id: uploaderName
        userId: row.sticker ? row.userId : ""
    }
    Image {
        id: picture
        visible: row.sticker
        y: 8
        width: 40
        height: 40
        source: row.sticker ? row.image : ""
        sourceSize: Qt.size(80, 80)
        asynchronous: true
        fillMode: Image.PreserveAspectFit
    }
    // The uploader: the picture, and 8 after it the name the face draws, then a bot's label. The list reuses a
    // row for either kind: the avatar stays, hidden under a heading, since making it again each time a heading
    // turns into a sticker row was the slowest frame of a scroll.
    RealtimeAvatar {
        visible: row.sticker
        x: 244
        y: (row.height - height) / 2
        userId: row.sticker ? row.userId : ""
        size: 24
        showUserInfoOnTap: false
    }
    Loader {
        x: 276 + face.uploaderWidth + 4
        y: (row.height - height) / 2
        active: row.sticker && (uploaderName.reserved || uploaderName.isBot)
        sourceComponent: uploaderName.reserved ? reservedTag : appTag
    }
    Component {
        id: appTag
        AppTag { isOfficial: uploaderName.isOfficial }
    }
    Component {
        id: reservedTag
        Tag { text: "APP"; textColor: Theme.tokens.colors.primary02; backgroundColor: "#3338C585" }
    }
    Item {
        id: actionsArea
        visible: row.sticker
        x: row.width - width
        y: (row.height - height) / 2
        width: 72
        height: 32
        RowAction {
            objectName: "stickerWebEdit_" + row.rowId
            glyph: 0xF177
            message: Tr.swpEdit
            live: row.actionsPointed
            usable: row.usable
            run: () => { if (row.model.canManage) row.editRequested(row.rowId) }
        }
        RowAction {
            objectName: "stickerWebDelete_" + row.rowId
            x: 40
            glyph: 0xF194
            message: Tr.swpDelete
            live: row.actionsPointed
            usable: row.usable
            run: () => row.model.deleteSticker(row.rowId)
        }
    }
}
