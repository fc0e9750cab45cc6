// The line with a date above the first message of a day; in its new-message form it ends with a pill.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    property date time
    property bool isNew: false
    property real insetH: 50
    property real insetV: 16
    readonly property color tone: isNew ? Theme.tokens.colors.schemesError : Theme.tokens.colors.text03
    // What the lines lie on: the rowBackdrop of the nearest holder that names one (the list, a blocked run).
    readonly property color backdrop: backdropOf(parent)
    // Over a known opaque backdrop the 20% lines are drawn opaque, in the colour the blend would give: the frame
    // then needs no blending flat-colour pipeline (a GL program of its own) for them.
    readonly property bool opaqueLines: backdrop.a === 1
    readonly property color lineColor: opaqueLines ? Qt.rgba(fifth(tone.r, backdrop.r), fifth(tone.g, backdrop.g),
                                                             fifth(tone.b, backdrop.b), 1) : tone
    function backdropOf(item) {
        for (let p = item; p; p = p.parent) {
            if (p.rowBackdrop !== undefined) return p.rowBackdrop
        }
        return "transparent"
    }
    // One channel of the tone at 20% over the backdrop, each term rounded to whole levels as the renderer blends
    // it (8-bit source times 0.2, destination times 204/255), so the pixels stay the same.
    function fifth(t, b) { return (Math.round(t * 255 * 0.2) + Math.round(b * 255 * 204 / 255)) / 255 }
    implicitHeight: label.implicitHeight + 2 * insetV
    width: parent ? parent.width : 400

    Row {
        id: line
        x: root.insetH + 12
        width: root.width - 2 * root.insetH - 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        readonly property real free: Math.max(0, width - label.width - 8 - (pill.visible ? pill.width + 4 : 0))
        Rectangle { width: line.free / 2; height: 1; anchors.verticalCenter: parent.verticalCenter; color: root.lineColor; opacity: root.opaqueLines ? 1 : 0.2 }
        Text {
            id: label
            objectName: "dividerDate"
            text: MessageListFormat.dividerDate(root.time)
            font.pixelSize: 12
            font.weight: Font.Medium
            lineHeight: 1.33
            color: root.tone
        }
        Rectangle { width: line.free / 2; height: 1; anchors.verticalCenter: parent.verticalCenter; color: root.lineColor; opacity: root.opaqueLines ? 1 : 0.2 }
        // Made only for the new-message form: a plain divider would lay out its hidden text each time it is made.
        Loader {
            id: pill
            active: root.isNew
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: Rectangle {
                objectName: "newMessagePill"
                height: 20
                width: pillText.implicitWidth + 20
                radius: 10
                color: root.tone
                Text {
                    id: pillText
                    anchors.centerIn: parent
                    text: Tr.msgListNewMessage
                    font.pixelSize: 14
                    color: Theme.tokens.colors.schemesOnError
                }
            }
        }
    }
}
