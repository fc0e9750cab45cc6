// The main action of a view, in three colour sets; answers Enter in an enclosing OnEnterKey.
import QtQuick
import Korvella.Design

KvlButton {
    id: control
    property int variant: ButtonStyle.FilledVariant.Primary
    // The colours of the variant in the button's states and theme, and the Enter action of the nearest
    // OnEnterKey once after the first frame, both from the button's core: no binding or handler of its own.
    colorRule: KvlButtonCore.Filled
    answersEnterKey: true
}
