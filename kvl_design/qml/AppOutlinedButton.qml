// A secondary action, or a selectable chip.
import QtQuick
import Korvella.Design

KvlButton {
    id: control
    property bool selected: false
    // Instead of the default border colour; unset keeps it.
    property var borderColor: undefined
    checked: selected
    // At rest, the theme's ready colour set: a property read where the rule's call cost every button.
    colors: !disabled && !hovered && !visualFocus && !pressed && !selected && borderColor === undefined
            ? Theme.tokens.buttons.outlined
            : ButtonStyle.outlined(Theme.tokens, disabled, hovered, visualFocus, pressed, selected, busy,
                                   borderColor === undefined ? null : borderColor)
}
