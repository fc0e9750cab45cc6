// The main action of a view, in three colour sets; answers Enter in an enclosing OnEnterKey.
import QtQuick
import Korvella.Design

KvlButton {
    id: control
    property int variant: ButtonStyle.FilledVariant.Primary
    colors: ButtonStyle.filled(Theme.tokens, variant, disabled, hovered, visualFocus, pressed)
    // The Enter action of the nearest OnEnterKey, once after the first frame: one queued walk for all buttons.
    Component.onCompleted: ButtonStyle.registerEnterKey(control)
}
