// A multi-line text field bound to a form value. Its starting text is read once: a later reset of the form
// does not change what it shows.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components

PowerFormItem {
    id: field

    property var initialValue: undefined
    property string hintText: ""
    property int minLines: 3
    property int maxLines: 6
    property var maxLength: undefined
    property bool autofocus: false
    property var fillColor: undefined
    property var inputFormatters: null
    property bool desktop: FormRules.desktopForm
    // Room kept free at the right edge for buttons placed inside the box.
    property real trailingInset: 0
    // Items of the field's own (its lists at the caret): a press on one of them keeps the keyboard here.
    property var keepFocusItems: []
    signal changed(string text)

    readonly property alias editor: input
    property bool focused: input.activeFocus
    property bool hovered: false
    property bool started: false
    readonly property var look: FormRules.multilineLook(desktop, focused, hovered, fillColor !== undefined)
    readonly property real lineHeight: desktop ? 20 : 24

    implicitWidth: 320
    width: implicitWidth

    Component.onCompleted: {
        const start = initialValue !== undefined ? initialValue : value
        input.text = start === undefined || start === null ? "" : String(start)
        started = true
        if (autofocus)
            input.forceActiveFocus()
    }

    Rectangle {
        id: box
        objectName: "multilineBox"
        width: field.width
        height: flick.height + 14 + (counter.item ? counter.item.height : 0)
        radius: 8
        color: field.look.fill !== "" ? Theme.tokens.colors[field.look.fill] : field.fillColor
        border.width: field.look.borderWidth
        border.color: Theme.tokens.colors[field.look.border]

        HoverHandler {
            enabled: field.desktop
            onHoveredChanged: field.hovered = hovered
        }
        PointerWatch {
            window: field.Window.window
            enabled: input.activeFocus
            onPressed: (position) => {
                const p = box.mapFromItem(null, position.x, position.y)
                if (p.x >= 0 && p.y >= 0 && p.x <= box.width && p.y <= box.height)
                    return
                for (const item of field.keepFocusItems) {
                    if (!item || !item.visible) continue
                    const q = item.mapFromItem(null, position.x, position.y)
                    if (q.x >= 0 && q.y >= 0 && q.x <= item.width && q.y <= item.height)
                        return
                }
                input.focus = false
            }
        }

        Flickable {
            id: flick
            x: 16
            y: 16
            width: box.width - 24 - field.trailingInset
            readonly property real lines: Math.max(field.minLines,
                                                  Math.min(field.maxLines, Math.ceil(input.contentHeight / field.lineHeight)))
            height: lines * field.lineHeight
            contentHeight: input.implicitHeight
            clip: true
            interactive: contentHeight > height
            T.TextArea {
                id: input
                objectName: "textInput"
                width: flick.width
                // As tall as its text: lines outside the editor's own bounds are not drawn. At least as tall as
                // the box's lines, so a press on the empty lines below the text puts the caret there.
                implicitHeight: contentHeight + topPadding + bottomPadding
                height: Math.max(implicitHeight, flick.height)
                padding: 0
                wrapMode: TextEdit.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: field.desktop ? 14 : 16
                font.weight: 400
                color: Theme.tokens.colors.text02
                selectionColor: Theme.controls.schemePrimary
                placeholderText: field.hintText
                placeholderTextColor: Theme.tokens.colors.text04
                Text {
                    objectName: "hint"
                    width: input.width
                    visible: input.length === 0 && input.preeditText.length === 0
                    text: input.placeholderText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: input.font
                    color: input.placeholderTextColor
                }
                onTextChanged: {
                    if (field.maxLength !== undefined && text.length > field.maxLength) {
                        const pos = cursorPosition
                        text = text.substring(0, field.maxLength)
                        cursorPosition = Math.min(pos, text.length)
                        return
                    }
                    if (!field.started || field.value === text || (text === "" && (field.value === undefined || field.value === null)))
                        return
                    field.didChange(text)
                    field.changed(text)
                }
            }
        }
        // Made only for a field with a length limit: most fields have none.
        Loader {
            id: counter
            active: field.maxLength !== undefined
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            sourceComponent: Text {
                objectName: "counter"
                text: input.length + "/" + field.maxLength
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                font.weight: 400
                lineHeight: 1.33
                color: Theme.tokens.colors.text04
            }
        }
    }
}
