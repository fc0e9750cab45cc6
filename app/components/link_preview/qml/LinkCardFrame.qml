// The rounded frame a link card sits in: the card background, a thin border on other people's messages. The
// whole frame is one tap target, except over its button, which takes its own press. In search results the entry
// around the card takes the taps; only the button acts.
import QtQuick
import Korvella.Design

Rectangle {
    id: frame
    objectName: "linkPreviewCard"
    required property var card
    property bool bordered: true
    property bool search: false
    // The message's sender, for the author row of a search card.
    property string authorId
    property bool busy: false
    // The width the card may take at most, and the width it wants.
    property real available: 354
    property real cardWidth: 354
    property bool tappable: !search
    property Item button: null
    default property alias content: column.data
    property alias spacing: column.spacing
    signal tapped()
    width: Math.min(cardWidth, available)
    height: column.implicitHeight + 24
    radius: 8
    color: Theme.tokens.colors.fill03
    border.width: bordered ? 1 : 0
    border.color: Theme.tokens.colors.border01

    Column {
        id: column
        x: 12; y: 12
        width: parent.width - 24
        spacing: 8
    }
    TapHandler {
        enabled: frame.tappable
        onTapped: (point) => {
            const b = frame.button
            if (!b || !b.visible || !b.contains(b.mapFromItem(frame, point.position))) frame.tapped()
        }
    }
}
