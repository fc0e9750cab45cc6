// The rounded box around a message body; its left corners tighten where the run of one author continues. The
// bubble is itself the box: a box item of its own would be one more item in every row.
import QtQuick
import Korvella.Design
import Korvella.Im

BubbleShape {
    id: root
    required property imMessage message
    property imMessage previousMessage
    property imMessage nextMessage
    property bool flush: false
    property bool selected: false
    property bool own: ImRows.isOwn(message)
    // The body goes straight into the cover's holder: a column of its own would be one more item in every row.
    default property alias bodyData: cover.data
    property bool inWindow: true
    signal revealRequested()
    // Only the left corners tighten (top, bottom); a host that knows them already (a list's model) hands them over.
    property point corners: ImRows.leftCorners(previousMessage, message, nextMessage)
    topLeftRadius: corners.x
    bottomLeftRadius: corners.y
    readonly property color bubbleColor: own ? (selected ? Theme.tokens.colors.primary09 : Theme.tokens.colors.primary06)
                                             : (selected ? Theme.tokens.colors.fill04 : Theme.tokens.colors.fill14)
    readonly property real padding: flush ? 0 : 12
    implicitWidth: cover.implicitWidth + 2 * padding
    implicitHeight: cover.implicitHeight + 2 * padding

    radius: 12
    color: bubbleColor
    // Other users' bodies lie under the self-destruct cover.
    SelfDestructMessage {
        id: cover
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        message: root.message
        covers: !root.own
        inWindow: root.inWindow
        onRevealRequested: root.revealRequested()
    }
}
