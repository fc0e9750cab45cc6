// A single-line text field bound to a form value: trimming, a clear button while focused, a password toggle,
// the length limit and, on the desktop form, a reserved line below for the error or a tip.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components

PowerFormItem {
    id: field

    property string hintText: ""
    property bool autofocus: false
    property int inputFieldStyle: InputFieldStyle.fill
    property var maxLength: undefined
    property var showCounter: undefined
    property bool obscureText: false
    property Component suffix: null
    property Component prefixIcon: null
    property int keyboardType: Qt.ImhNone
    // A QML validator (RegularExpressionValidator, IntValidator) applied to typed text.
    property var inputFormatters: null
    property var radius: undefined
    property var focusedBorderColor: undefined
    property var fillColor: undefined
    // No platform autofill on this system; kept so callers can pass them.
    property var autofillHints: null
    property bool unfocusOnTapOutside: true
    property bool trimText: false
    property var keepErrorHeight: undefined
    property string tips: ""
    // {left, right, top, bottom}
    property var contentPadding: undefined
    // function(currentLength, maxLength) returning the counter text
    property var buildCounter: null
    property bool desktop: FormRules.desktopForm

    // Told of each text change, before the form (QML: onChanged).
    signal changed(string text)
    // Told when the field gains or loses the input focus (QML: onFocusChange).
    signal focusChange(bool focused)

    readonly property alias editor: input
    readonly property bool keepErrorSpace: keepErrorHeight === undefined ? desktop : keepErrorHeight
    // Per-field state, fixed at creation where the look says so.
    property bool obscured: obscureText
    property bool focused: autofocus
    property string lastText: ""
    property var lastHasError: undefined
    readonly property bool filled: d.filled
    readonly property real cornerRadius: d.cornerRadius
    readonly property bool errorSlot: desktop && hasError

    QtObject {
        id: d
        property bool filled: true
        property real cornerRadius: 8
        readonly property var look: FormRules.inputFieldLook(field.desktop, filled, field.focused, box.hovered,
                                                             field.errorSlot, field.fillColor !== undefined,
                                                             field.focusedBorderColor !== undefined)
        readonly property var padding: field.contentPadding !== undefined ? field.contentPadding
                                     : field.desktop ? { left: 16, right: 16, top: 0, bottom: 0 }
                                                     : { left: 16, right: 16, top: 14, bottom: 14 }
        readonly property bool counterShown: field.maxLength !== undefined && field.showCounter !== false
        function value() {
            const v = field.value
            return v === undefined || v === null ? "" : String(v)
        }
        // Brings the text to the form value once the frame is done.
        function syncFromForm() {
            const v = value()
            if (!(input.text === v || (field.trimText && input.text.trim() === v))) {
                input.text = v
                input.cursorPosition = v.length
            }
            if (field.lastHasError === undefined || field.lastHasError !== field.hasError)
                field.lastHasError = field.hasError
        }
        function textChanged() {
            if (input.text === field.lastText)
                return
            field.lastText = input.text
            const text = field.trimText ? input.text.trim() : input.text
            field.changed(text)
            field.didChange(text)
        }
    }

    // The standard error line is the desktop wrapper's (below), and on the mobile form with kept height too.
    errorBuilder: desktop || keepErrorSpace ? noErrorLine : standardErrorLine
    Component { id: noErrorLine; Item { property string error } }
    Component { id: standardErrorLine; FormErrorWidget {} }

    onRebuilt: Qt.callLater(d.syncFromForm)
    Component.onCompleted: {
        d.filled = inputFieldStyle === InputFieldStyle.fill
        d.cornerRadius = radius !== undefined ? radius : 8
        lastText = input.text
        if (autofocus)
            input.forceActiveFocus()
    }

    implicitWidth: 280
    width: implicitWidth

    Column {
        width: field.width

        Rectangle {
            id: box
            objectName: "fieldBox"
            property bool hovered: hover.hovered
            width: parent.width
            height: Math.max(field.desktop ? 40 : 48, row.implicitHeight + d.padding.top + d.padding.bottom)
            radius: d.cornerRadius
            color: !d.filled ? "transparent"
                 : d.look.fill !== "" ? Theme.tokens.colors[d.look.fill]
                 : field.fillColor !== undefined ? field.fillColor : "transparent"
            border.width: d.look.borderWidth
            border.color: d.look.border !== "" ? Theme.tokens.colors[d.look.border] : field.focusedBorderColor

            HoverHandler { id: hover }
            PointerWatch {
                window: field.Window.window
                enabled: field.unfocusOnTapOutside && input.activeFocus
                onPressed: (position) => {
                    const p = box.mapFromItem(null, position.x, position.y)
                    if (p.x < 0 || p.y < 0 || p.x > box.width || p.y > box.height)
                        input.focus = false
                }
            }

            Row {
                id: row
                x: d.padding.left
                y: d.padding.top
                width: box.width - d.padding.left - d.padding.right
                height: box.height - d.padding.top - d.padding.bottom
                spacing: 0

                Loader {
                    id: prefix
                    anchors.verticalCenter: parent.verticalCenter
                    active: field.prefixIcon !== null
                    sourceComponent: field.prefixIcon
                }
                T.TextField {
                    id: input
                    objectName: "textInput"
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - prefix.width - suffixRow.width
                    height: row.height
                    padding: 0
                    leftPadding: prefix.width > 0 ? 8 : 0
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: field.desktop ? 14 : 16
                    font.weight: 400
                    color: Theme.tokens.colors.text01
                    selectionColor: Theme.controls.schemePrimary
                    selectedTextColor: Theme.tokens.colors.text05
                    placeholderText: field.hintText
                    placeholderTextColor: Theme.tokens.colors.text04
                    echoMode: field.obscured ? TextInput.Password : TextInput.Normal
                    maximumLength: field.maxLength !== undefined ? field.maxLength : 32767
                    validator: field.inputFormatters
                    inputMethodHints: field.keyboardType
                    EnterKey.type: Qt.EnterKeyDone
                    verticalAlignment: TextInput.AlignVCenter
                    Text {
                        objectName: "hint"
                        x: input.leftPadding
                        width: input.width - input.leftPadding
                        height: input.height
                        verticalAlignment: Text.AlignVCenter
                        visible: input.length === 0 && input.preeditText.length === 0
                        text: input.placeholderText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: field.desktop ? 14 : 16
                        font.weight: 400
                        color: input.placeholderTextColor
                    }
                    onTextChanged: d.textChanged()
                    onTextEdited: if (field.hasError && field.form) field.form.clearError(field.name)
                    onActiveFocusChanged: Qt.callLater(function() {
                        if (input.activeFocus !== field.focused) {
                            field.focused = input.activeFocus
                            field.focusChange(field.focused)
                        }
                    })
                }
                InputFieldSuffix {
                    id: suffixRow
                    anchors.verticalCenter: parent.verticalCenter
                    focused: field.focused
                    obscureText: field.obscureText
                    obscured: field.obscured
                    suffix: field.suffix
                    iconSize: field.desktop ? 20 : 24
                    onClearPressed: {
                        input.text = ""
                        field.didChange(input.text)
                        if (field.hasError && field.form)
                            field.form.clearError(field.name)
                    }
                    onTogglePressed: field.obscured = !field.obscured
                }
            }
        }

        Text {
            objectName: "counter"
            visible: d.counterShown
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: !visible ? "" : typeof field.buildCounter === "function"
                  ? field.buildCounter(input.length, field.maxLength) : input.length + "/" + field.maxLength
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            lineHeight: 1.33
            color: Theme.tokens.colors.text04
        }

        // Desktop: 4 of space and a 16-high line with the error or the tip.
        Item {
            objectName: "errorLine"
            readonly property bool errorShown: field.lastHasError === true
            visible: field.desktop && (field.keepErrorSpace || field.tips.length > 0 || errorShown)
            width: parent.width
            height: visible ? 20 : 0
            Row {
                y: 4
                height: 16
                width: parent.width
                spacing: 4
                visible: parent.errorShown
                KvlIcon { codePoint: 0xF135; size: 16; color: "#FFF44336" }
                Text {
                    objectName: "errorLineText"
                    width: parent.width - 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: field.error
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    font.weight: 400
                    lineHeight: 1.33
                    color: Theme.tokens.colors.redPrimary
                }
            }
            Text {
                objectName: "tipsText"
                y: 4
                height: 16
                width: parent.width
                visible: !parent.errorShown
                verticalAlignment: Text.AlignVCenter
                text: field.tips
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                font.weight: 400
                lineHeight: 1.33
                color: Theme.tokens.colors.text03
            }
        }

        // Mobile with kept height: a box at least 24 high holding the error.
        Item {
            visible: !field.desktop && field.keepErrorSpace
            width: parent.width
            height: visible ? Math.max(24, mobileError.implicitHeight) : 0
            FormErrorWidget {
                id: mobileError
                width: parent.width
                error: field.lastHasError === true ? field.error : ""
            }
        }
    }
}
