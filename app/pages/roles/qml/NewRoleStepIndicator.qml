// The wizard's three dots joined by lines, "Step 1" to "Step 3" under them; dots up to `step` are highlighted,
// the current one large.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: root
    property int step: 1
    implicitHeight: 48
    readonly property var labels: [Tr.rlStep1, Tr.rlStep2, Tr.rlStep3]
    readonly property real gap: (width - 48) / 2
    Repeater {
        model: 2
        Rectangle {
            required property int index
            x: 24 + index * root.gap
            y: 11
            width: root.gap
            height: 2
            color: index + 2 <= root.step ? Theme.tokens.colors.primary03 : Theme.tokens.colors.fill03
        }
    }
    Repeater {
        model: 3
        Item {
            required property int index
            readonly property bool current: index + 1 === root.step
            x: 24 + index * root.gap - 24
            width: 48
            height: 48
            Rectangle {
                objectName: "stepDot" + (index + 1)
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.current ? 4 : 7
                width: parent.current ? 16 : 10
                height: width
                radius: width / 2
                color: index + 1 <= root.step ? Theme.tokens.colors.primary03 : Theme.tokens.colors.fill03
            }
            Text {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                text: root.labels[index]
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: index + 1 <= root.step ? Theme.tokens.colors.text01 : Theme.tokens.colors.text03
            }
        }
    }
}
