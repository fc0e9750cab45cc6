// The main action of a view, in three colour sets; answers Enter in an enclosing OnEnterKey.
import QtQuick
import Korvella.Design

KvlButton {
    id: control
    property int variant: ButtonStyle.FilledVariant.Primary
    // At rest, the theme's ready colour set: a property read where the rule's call cost every button.
    colors: disabled || hovered || visualFocus || pressed
            ? ButtonStyle.filled(Theme.tokens, variant, disabled, hovered, visualFocus, pressed)
            : variant === ButtonStyle.FilledVariant.Tonal ? Theme.tokens.buttons.filledTonal
            : variant === ButtonStyle.FilledVariant.Dangerous ? Theme.tokens.buttons.filledDangerous
            : Theme.tokens.buttons.filledPrimary
    // The Enter action of the nearest OnEnterKey, once after the first frame: one queued walk for all buttons.
    Component.onCompleted: ButtonStyle.registerEnterKey(control)
}
