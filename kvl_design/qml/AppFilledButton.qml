// The main action of a view, in three colour sets; answers Enter in an enclosing OnEnterKey.
import QtQuick
import Korvella.Design

KvlButton {
    id: control
    // ButtonStyle.FilledVariant (0: Primary).
    property int variant
    // The colours of the variant in the button's states and theme, and the Enter action of the nearest
    // OnEnterKey once after the first frame, both from the button's core: no binding or handler of its own. The
    // values are literals, not enum names: an enum name in a compiled file is a binding made for every button.
    colorRule: 1  // KvlButtonCore.Filled
    answersEnterKey: true
}
