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

    position: 0  // above
    offset: 8
    width: tool.width
    height: tool.height
    onOpenChanged: (v) => isOpen = v
    popup: Component {
        Rectangle {
            objectName: "emojiPopover"
            width: keyboard.implicitWidth
            height: 320
            radius: 12
            color: Theme.tokens.colors.schemesSurfaceContainerLowest
            border.width: 1
            border.color: Theme.tokens.colors.line03
            EmojiKeyboard {
                id: keyboard
                anchors.fill: parent
                onTapped: (name) => { pop.isOpen = false; pop.picked(name) }
            }
        }
    }

    DesktopInputToolButton {
        id: tool
        glyph: 0xF1F5
        label: Tr.emoji
        showLabel: pop.showLabel
        action: function() { pop.isOpen = !pop.isOpen }
    }
}
