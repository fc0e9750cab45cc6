// The emoji popover of an input: the built-in emoji above the button; a pick
// closes it and hands the name on.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im.Input

Popover {
    id: pop
    objectName: "inputEmojiButton"
    property bool showLabel: false
    signal picked(string name)

    position: 1  // above, from the button's left edge
    offset: 8
    width: tool.width
    height: tool.height
    onOpenChanged: (v) => isOpen = v
    popup: Component {
        Rectangle {
            objectName: "emojiPopover"
            implicitWidth: keyboard.implicitWidth
            implicitHeight: 320
            radius: 12
            color: Theme.tokens.colors.schemesSurfaceContainerLowest
            border.width: 1
            border.color: Theme.tokens.colors.line03
            // Presses on the panel stay here: rows under it must not take them too.
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
            EmojiKeyboard {
                id: keyboard
                anchors.fill: parent
                onTapped: (name) => { pop.picked(name); pop.isOpen = false }
            }
        }
    }

    DesktopInputToolButton {
        id: tool
        glyph: 0xF233
        label: Tr.emoji
        showLabel: pop.showLabel
        action: function() { pop.isOpen = !pop.isOpen }
    }
}
