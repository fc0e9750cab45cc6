// The cover of another user's self-destruct message: blurred and veiled under "Click to view" until tapped.
// A tap asks once for the reveal; taps on a revealed cover do nothing, so the destruction time stays put.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

// The body lies straight in this item, which is the blur's source; the cover (SelfDestructCover.qml), made only for a
// message that has one, lies beside it in the parent: an item holding the body apart from the cover would be one
// more in every row.
Item {
    id: root
    required property imMessage message
    // The channel's loaded window holds the message (search results and the like do not).
    property bool inWindow: true
    property bool covers: true
    signal revealRequested()

    readonly property int blurRadius: covers ? ImRows.coverBlurRadius(message, inWindow) : 0
    property bool revealed: ImRows.isRevealed(message)
    // 0 covered, 1 clear; a message already revealed starts clear. It fades in the cover, which only a covered
    // message makes: most rows need no animation.
    readonly property real clearness: cover.item ? cover.item.clearness : (revealed ? 1 : 0)
    readonly property bool blurring: blurRadius > 0 && clearness < 1
    readonly property bool dark: Theme.dark

    implicitWidth: Math.max(childrenRect.width, blurRadius > 0 && !revealed && cover.item ? cover.item.labelWidth : 0)
    implicitHeight: Math.max(childrenRect.height, blurRadius > 0 && !revealed && cover.item ? cover.item.labelHeight : 0)
    // Hidden under its blur (which still draws it), and out of reach until revealed.
    visible: !root.blurring
    enabled: root.blurRadius === 0 || root.revealed

    Loader {
        id: cover
        parent: root.parent
        x: root.x
        y: root.y
        width: root.width
        height: root.height
        active: root.blurRadius > 0
        visible: active
        // From its file (with the blur's module) only once a cover is needed; made again on each activation.
        function make() {
            if (active && !item) setSource(Qt.resolvedUrl("SelfDestructCover.qml"), { body: root })
        }
        onActiveChanged: make()
        Component.onCompleted: make()
    }
}
