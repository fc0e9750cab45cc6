// Base of the stateful buttons: size vocabulary, icon and label, and the drawing from a resolved colour set.
// It holds an AutoLoadingButton's tap state itself, over the template (not as a type over AutoLoadingButton): every
// QML layer costs each button a context and its property storage. Keep the two alike.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design

T.AbstractButton {
    id: control

    // The tap state, as in AutoLoadingButton (the handler, the busy and disabled flags, the pointer's shape, the
    // focus policy and the tap itself), and the label's and background's derived state, in one core.
    KvlButtonCore { id: core }

    property alias loading: core.loading
    // Called on a tap; may return nothing, a Promise or a Pending.
    property alias pressHandler: core.pressHandler
    property alias fallbackHandler: core.fallbackHandler
    readonly property alias handler: core.handler
    readonly property alias busy: core.autoLoading
    readonly property alias disabled: core.disabled
    readonly property alias mouseCursor: core.mouseCursor
    property alias autoLoading: core.autoLoading
    // The tap (`trigger()`) and what a tap runs now (`tapAction()`), as in AutoLoadingButton.
    readonly property alias trigger: core.trigger
    readonly property alias tapAction: core.tapAction

    hoverEnabled: true

    property alias iconAtEnd: core.iconAtEnd
    // Code point in the design icon font; 0 for none.
    property alias glyph: core.glyph
    property alias label: core.label
    property alias size: core.size
    property alias type: core.type
    property alias showLabelWhenLoading: core.showLabelWhenLoading
    // Set by each button from its colour rule.
    property alias colors: core.colors
    property alias applyMinimumSize: core.applyMinimumSize
    property alias contentAlignment: core.contentAlignment
    // Instead of `colors`, a rule the core follows (KvlButtonCore.Filled); and whether Enter in the nearest
    // OnEnterKey presses the button.
    property alias colorRule: core.colorRule
    property alias answersEnterKey: core.answersEnterKey

    readonly property alias geometry: core.geometry
    // The size's corner, or half the height; the core writes it into the background.
    property alias cornerRadius: core.cornerRadius

    // The label's text, alignment, paddings, font and colour, the background's colours, the side padding and the
    // implicit size are written by the core from the properties above: a binding for each cost every button more
    // than the control itself. A button setting leftPadding or rightPadding still overrides its side.
    verticalPadding: 0

    // The label with its icon (or spinner) beside it, `geometry.iconSpacing` apart, the pair placed by
    // `contentAlignment`; the label is cut with an ellipsis. The leading item stands in its padding and is only
    // made while there is one.
    contentItem: Text {
        objectName: "buttonLabel"
        readonly property alias label: core.label
        // Written by the core: whether an icon or spinner stands beside the text, and the room kept for it.
        property bool hasLeading
        property real reserve
        // Plain text, cut at the right, centred vertically, at a fixed line height: written by the core (an enum
        // value here is a binding made for every button).
        maximumLineCount: 1
    }

    background: Rectangle {
        objectName: "buttonBackground"
    }
}
