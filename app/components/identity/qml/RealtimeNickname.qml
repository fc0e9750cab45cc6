// A user's shown name, kept current: coloured by the highest role of the community, with the bot label.
// It is in most rows, so it keeps to a few objects and bindings: the view works out the text, its colour and the
// run's places and writes the places to its items; the leading view, the builder's view and the tag are made only
// while they show. Its colour, unless set, is the nearest theme's text colour, followed by the view itself: an
// attached theme of its own per row would cost more than the rest of its bindings.
import QtQuick
import Korvella.Design
import Korvella.Components

LiveNameItem {
    id: root
    font: Identity.nameFont()

    // Enabled, and answered, by the view.
    TapHandler {
        cursorShape: Qt.PointingHandCursor
    }
    // Bound, not written: the text is then set before the label first lays itself out, not laid out again.
    Text {
        objectName: "nickname"
        text: root.shownName
        font: root.font
        color: root.shownColor
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
