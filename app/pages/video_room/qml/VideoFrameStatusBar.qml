// The strip along a frame's bottom edge: microphone (or share) state, deafened, the device of others and the name,
// drawn as one item, its rules and the live name worked out by the strip itself. It hugs its content, growing into
// the name as it shows. Its colours and font are handed down by the card that holds it, from the card's own theme
// lookup: a lookup of its own would make a theme object for every strip.
import QtQuick
import Korvella.VideoRoom

VideoFrameStrip {
    id: bar
    implicitWidth: Math.min(contentWidth + 12, maxWidth)
    implicitHeight: 24
    radius: 6
    tagWidth: tag ? tag.width : 0
    clip: tag !== null  // the tag is an item of its own; the painted pieces stay inside anyway
    Behavior on implicitWidth { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

    // A bot's or the service's tag after the name, made only for them, without a loader of its own: most
    // strips have none.
    property Item tag: null
    onWantsTagChanged: placeTag()
    Component.onCompleted: placeTag()
    function placeTag() {
        if (wantsTag === (tag !== null)) return
        if (tag) {
            tag.visible = false
            tag.destroy()
            tag = null
            return
        }
        tag = Qt.createComponent("VideoFrameStripTag.qml").createObject(bar, {
            reserved: Qt.binding(() => bar.reserved), isOfficial: Qt.binding(() => bar.isOfficial),
            x: Qt.binding(() => bar.tagX)
        })
    }
}
