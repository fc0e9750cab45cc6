// "Long press to speak" above the push-to-talk button for 2 s after a tap, on a bubble in primary03. A press
// long enough to speak does not show it.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: tip
    // The button it belongs to, for its size.
    property Item target: parent
    property bool active: true
    property int duration: 2000
    readonly property bool shown: timer.running
    function show() { if (tip.active) timer.restart() }
    anchors.fill: target

    Timer { id: timer; interval: tip.duration }
    BubbleDecoration {
        objectName: "pushToTalkBubble"
        visible: tip.shown
        color: Theme.tokens.colors.primary03
        width: label.implicitWidth + 24
        height: label.implicitHeight + 12 + arrowHeight
        anchors.horizontalCenter: parent.horizontalCenter
        // 35 above the button's centre
        y: tip.height / 2 - 35 - height
        Text {
            id: label
            objectName: "pushToTalkTipText"
            x: 12
            y: 6
            text: Tr.callLongPressToSpeak
            color: "white"
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
        }
    }
}
