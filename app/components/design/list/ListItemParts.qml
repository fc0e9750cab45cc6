// The parts a list row makes only when it needs them, as components made once per engine rather than three
// more objects on every row; each takes its row as a property.
pragma Singleton
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.PowerForm

QtObject {
    // The rows' helpers, made once here rather than on every row; each takes the row.
    function findSection(row) {
        for (let p = row.parent; p; p = p.parent)
            if (p.kvlFormSection === true)
                return p
        return null
    }
    // A setting that makes a view moved (the face's order: title, subtitle and trailing views, leading view and
    // glyph, selected colour).
    function partChanged(row, part) {
        switch (part) {
        case 0:
            if (row._content)
                row._titleView = makeView(row, row.titleItem, row._titleView, row._content.subtitleText)
            else if (row.titleItem !== null)
                useParts(row)
            break
        case 1:
            if (row._content)
                row._subtitleView = makeView(row, row.subtitleItem, row._subtitleView, null)
            else if (row.subtitleItem !== null)
                useParts(row)
            break
        case 2:
            if (row.trailing !== null)
                useParts(row)
            break
        case 3:
            row._leadingView = makeLeading(row)
            break
        case 4:
            if (row.leading === null && (row.leadingIcon > 0) !== (row._leadingView !== null))
                row._leadingView = makeLeading(row)
            break
        case 5:
            placeSurface(row)
            break
        }
    }
    function useParts(row) {
        if (row._content)
            return
        row._face.texts = false
        row._content = parts.createObject(row, { row: row })
        row._titleView = makeView(row, row.titleItem, row._titleView, row._content.subtitleText)
        row._subtitleView = makeView(row, row.subtitleItem, row._subtitleView, null)
        if (row._leadingView)
            row._leadingView = makeLeading(row)
    }
    function makeView(row, component, old, before, into, properties) {
        if (old) {
            old.visible = false
            old.parent = null
            old.destroy()
        }
        if (component === null)
            return null
        const block = into ? null : row._content.textBlock
        const view = into ? component.createObject(into, properties || {})
                          : component.createObject(block, { width: Qt.binding(() => block.width) })
        if (view && before)
            FormRules.stackBefore(view, before)
        return view
    }
    // The leading view sits first in the content, centred on it on the pixel a vertical-centre anchor picks (an
    // odd whole height takes the lower half pixel).
    function makeLeading(row) {
        const component = row.leading !== null ? row.leading : row.leadingIcon > 0 ? leadingGlyph : null
        const content = row._content
        const face = row._face
        const view = makeView(row, component, row._leadingView, null, content ? content : row,
                              row.leading === null ? { row: row } : undefined)
        if (view && content) {
            view.y = Qt.binding(() => (content.height - view.height + Math.floor(content.height) % 2
                                       - Math.floor(view.height) % 2) / 2)
            FormRules.stackBefore(view, content.textBlock)
        } else if (view) {
            view.x = Qt.binding(() => row.spacer)
            view.y = Qt.binding(() => face.contentTop + (face.contentHeight - view.height
                                       + Math.floor(face.contentHeight) % 2 - Math.floor(view.height) % 2) / 2)
        }
        return view
    }
    function placeSurface(row) {
        if (row.selectedColor !== undefined && !row._surface) {
            row._surface = surface.createObject(row, { row: row })
            FormRules.stackBefore(row._surface, row._face)
        } else if (row.selectedColor === undefined && row._surface) {
            row._surface.destroy()
            row._surface = null
        }
    }
    // A switch row's field state in the enclosing form, made for a named row only.
    function bindForm(row) {
        if (row.name.length > 0 && row.formItem)
            row.formItem.name = row.name
        else if (row.name.length > 0)
            row.formItem = formItemState.createObject(row, { name: row.name })
        else if (row.formItem) {
            row.formItem.destroy()
            row.formItem = null
        }
    }
    function placeDot(row) {
        if (row.showDot && !row._dot)
            row._dot = chevronDot.createObject(row._face.chevronItem)
        if (row._dot)
            row._dot.visible = row.showDot
    }

    // The selected colour's surface.
    readonly property Component surface: Component {
        Rectangle {
            required property Item row
            objectName: "rowSurface"
            anchors.fill: parent
            radius: row.cornerRadius
            color: row.selected && row.selectedColor !== undefined ? row.selectedColor : "transparent"
            Behavior on color { ColorAnimation { duration: 200 } }
        }
    }
    // The title, subtitle and trailing view as QML items, for a row with a custom view.
    readonly property Component parts: Component {
        Item {
            id: content
            required property Item row
            readonly property alias textBlock: textBlock
            readonly property alias subtitleText: subtitleText
            x: row.spacer
            width: row.width - 2 * row.spacer
            height: row.defaultHeight ? row.height : implicitHeight
            y: row.defaultHeight ? 0 : 8
            implicitHeight: Math.max(row._leadingView ? row._leadingView.height : 0, textBlock.implicitHeight,
                                     trailingLoader.item ? trailingLoader.item.height : row.trailingReserveHeight)

            // The trailing view sits straight in the content (no box around it).
            Column {
                id: textBlock
                x: row._leadingRoom
                anchors.verticalCenter: parent.verticalCenter
                // A text's line height adds its room under the glyphs; centring the glyphs moves the block down
                // by half the room of the last line shown.
                readonly property Item lastText: row.subtitleItem !== null ? null
                                               : subtitleText.visible ? subtitleText : titleText.visible ? titleText : null
                anchors.verticalCenterOffset: lastText && lastText.lineCount > 0
                    ? lastText.height / lastText.lineCount * (1 - 1 / lastText.lineHeight) / 2 : 0
                width: content.width - row._leadingRoom - trailingLoader.room
                spacing: 4
                KvlRowText {
                    id: titleText
                    objectName: "rowTitle"
                    width: parent.width
                    visible: row.titleItem === null
                    text: row.title
                    maximumLineCount: row.titleMaxLines
                    wrap: row.titleMaxLines > 1
                    pixelSize: 14
                    weight: 600
                    lineHeight: 1.43
                    color: row.colors.text01
                }
                KvlRowText {
                    id: subtitleText
                    objectName: "rowSubtitle"
                    width: parent.width
                    visible: row.subtitleItem === null && row.subtitle.length > 0
                    text: row.subtitle
                    elide: row.subtitleElide
                    maximumLineCount: row.subtitleMaxLines > 0 ? row.subtitleMaxLines : 0
                    wrap: row.subtitleMaxLines !== 1
                    pixelSize: 12
                    weight: row.subtitleWeight
                    lineHeight: 1.33
                    color: row.colors.text04
                }
            }
            Loader {
                id: trailingLoader
                objectName: "trailing"
                readonly property real room: item ? item.width + 8 : row.trailingReserve > 0 ? row.trailingReserve + 8 : 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                active: row.trailing !== null
                sourceComponent: row.trailing
            }
        }
    }
    readonly property Component leadingGlyph: Component {
        KvlIcon {
            required property Item row
            codePoint: row.leadingIcon
            size: 24
            color: row.colors.icon03
        }
    }
    readonly property Component formItemState: Component { PowerFormItemState {} }
    // The unread dot above a row's chevron.
    readonly property Component chevronDot: Component {
        KvlBadgeDot {
            objectName: "chevronDot"
            x: parent.width - 3
            y: -6
        }
    }
}
