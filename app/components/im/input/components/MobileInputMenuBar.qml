// The tool bar under a text field on touch layouts: emoji, "@", "#" and an
// image item. The emoji item hides the keyboard and shows the emoji panel at
// the keyboard's last height; the other items run the host's action and the
// bar returns to the keyboard when it ends. Under the row the bar keeps the
// keyboard's height free so the field does not jump.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im.Input

Item {
    id: bar
    objectName: "mobileInputMenuBar"

    property var onEmojiSelected: null
    // The host's fields: focus in any of them means the user is typing.
    property list<Item> focusNodes
    property bool focusSyncPaused: false
    // Actions may return a Promise or a Pending; "@" is disabled, "#" and the image left out without one.
    property var onAt: null
    property var onChannel: null
    property var onImage: null
    property bool imageEnabled: true
    property var onInputtingChanged: null
    property var onKeyboardHeightChanged: null
    // The host's control at the row's end; while the user is not typing it hides the whole bar.
    property Component trailing: null
    property color backgroundColor: Theme.tokens.colors.background01
    // The platform's keyboard and bottom safe area; tests set them.
    property real keyboardInset: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    property bool keyboardVisible: Qt.inputMethod.visible
    property real safeBottom: 0
    readonly property alias barState: tracker
    readonly property bool hidden: trailing !== null && !tracker.inputting

    readonly property var items: {
        const out = [{ key: "emoji", glyph: 0xF233, type: 1, enabled: true,
                       action: function() { Qt.inputMethod.hide() } }]
        out.push({ key: "at", glyph: 0xF246, type: 2, enabled: typeof onAt === "function", action: onAt })
        if (typeof onChannel === "function")
            out.push({ key: "channel", glyph: 0xF1CA, type: 3, enabled: true, action: onChannel })
        if (typeof onImage === "function")
            out.push({ key: "image", glyph: 0xF1E2, type: 4, enabled: imageEnabled, action: onImage })
        return out
    }

    implicitWidth: 360
    implicitHeight: hidden ? 0 : 48 + below.height
    visible: !hidden

    MobileInputBarState {
        id: tracker
        focusSyncPaused: bar.focusSyncPaused
        keyboardInset: bar.keyboardInset
        keyboardVisible: bar.keyboardVisible
        safeBottom: bar.safeBottom
        anyFocus: {
            for (let i = 0; i < bar.focusNodes.length; ++i)
                if (bar.focusNodes[i] && bar.focusNodes[i].activeFocus) return true
            return false
        }
        onTypingChanged: (typing) => { if (typeof bar.onInputtingChanged === "function") bar.onInputtingChanged(typing) }
        onKeyboardHeightGrew: (height) => {
            if (typeof bar.onKeyboardHeightChanged === "function") bar.onKeyboardHeightChanged(height)
        }
    }

    // The press of one item: its input shows while the action runs; a failure still returns the bar to text.
    function pressItem(item) {
        tracker.itemPressed(item.type)
        let result
        try {
            result = item.action()
        } catch (error) {
            tracker.actionEnded(item.type)
            throw error
        }
        const alive = life
        const end = function() { if (alive.alive) tracker.actionEnded(item.type) }
        if (result && typeof result.then === "function") {
            result.then(end, function(error) { end(); throw error })
        } else if (result && result.settled !== undefined && result.done === false) {
            result.settled.connect(end)
        } else {
            end()
        }
        return result
    }
    readonly property QtObject life: QtObject { property bool alive: true }
    Component.onDestruction: life.alive = false

    Rectangle {
        anchors.fill: parent
        color: bar.backgroundColor
    }

    Item {
        id: row
        objectName: "mobileInputRow"
        width: bar.width
        height: 48
        readonly property real packedSpacing: 24
        readonly property real spread: buttons.count > 0
            ? (bar.trailing ? 0 : (width - buttons.count * 40) / buttons.count) : 0

        Repeater {
            id: buttons
            model: bar.items
            delegate: AppIconButton3 {
                id: button
                required property var modelData
                required property int index
                objectName: "mobileTool_" + modelData.key
                size: ButtonStyle.ButtonSize.Medium
                variant: ButtonStyle.IconButtonVariant.Standard
                glyph: modelData.glyph
                isSelected: tracker.inputType === modelData.type
                enabled: bar.enabled && modelData.enabled
                anchors.verticalCenter: parent.verticalCenter
                x: bar.trailing ? 16 + index * (width + row.packedSpacing)
                                : row.spread / 2 + index * (40 + row.spread) + (40 - width) / 2
                // A tap must not take the focus from the field: typing state follows the field.
                focusPolicy: Qt.NoFocus
                // The bar follows a later completion itself; the button shows no spinner for it.
                pressHandler: enabled && typeof modelData.action === "function"
                              ? function() { bar.pressItem(button.modelData) } : null
            }
        }
        Loader {
            objectName: "mobileToolTrailing"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: bar.trailing
        }
    }

    Item {
        id: below
        objectName: "mobileInputBelow"
        anchors.top: row.bottom
        width: bar.width
        height: tracker.belowHeight
        clip: true
        Loader {
            anchors.fill: parent
            active: tracker.inputType === 1
            sourceComponent: EmojiKeyboard {
                objectName: "mobileEmojiPanel"
                bottomMargin: Math.max(8, bar.safeBottom)
                onTapped: (name) => { if (typeof bar.onEmojiSelected === "function") bar.onEmojiSelected(name) }
            }
        }
    }
}
