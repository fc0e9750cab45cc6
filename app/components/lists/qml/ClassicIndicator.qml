// The icon-and-text indicator of a pull-to-refresh list, pulled `offset` far.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: indicator
    property int mode: ListDecisions.Inactive
    property int result: ListDecisions.NoResult
    property real offset: 0
    property real triggerDistance: 50
    property real safeOffset: 0
    // Qt.AlignVCenter, Qt.AlignTop or Qt.AlignBottom
    property int alignment: Qt.AlignVCenter

    readonly property string text: ListDecisions.headerText(mode, result)
    readonly property int icon: ListDecisions.headerIcon(mode, result)

    component IconSlot: Item {
        property int kind: ListDecisions.NoIcon
        readonly property bool shown: indicator.icon === kind
        anchors.centerIn: parent
        width: 16
        height: 16
        id: slot
        visible: opacity > 0
        states: State { name: "out"; when: !slot.shown; PropertyChanges { slot.opacity: 0; slot.scale: 0 } }
        transitions: [
            Transition { to: "out"; NumberAnimation { properties: "opacity,scale"; duration: 200 } },
            Transition { from: "out"; NumberAnimation { properties: "opacity,scale"; duration: 300 } }
        ]
    }

    width: parent ? parent.width : 0
    height: offset
    clip: true

    Item {
        id: body
        width: indicator.width
        height: indicator.triggerDistance
        y: indicator.alignment === Qt.AlignTop ? indicator.safeOffset
         : indicator.alignment === Qt.AlignBottom ? indicator.height - height
         : indicator.offset < indicator.triggerDistance
           ? (indicator.offset - indicator.triggerDistance + indicator.safeOffset) / 2
           : indicator.safeOffset + (indicator.height - indicator.safeOffset - height) / 2
        Column {
            anchors.centerIn: parent
            Item {
                objectName: "indicatorIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 24
                height: 24
                // Each icon fades and shrinks out in 200 ms and fades and grows in over 300 ms; an unchanged
                // icon keeps its place without animating.
                IconSlot {
                    objectName: "iconSpinner"
                    kind: ListDecisions.Spinner
                    LoadingIndicator2 { anchors.centerIn: parent; size: 16; color: Theme.tokens.colors.icon04 }
                }
                IconSlot {
                    objectName: "iconCheck"
                    kind: ListDecisions.Check
                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A2; size: 16; color: Theme.tokens.colors.icon04 }
                }
                IconSlot {
                    objectName: "iconArrow"
                    kind: ListDecisions.Arrow
                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF1B4; size: 16; color: Theme.tokens.colors.icon04 }
                }
            }
            Text {
                objectName: "indicatorText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: indicator.text
                font.pixelSize: 14
                font.weight: Font.Medium
                lineHeightMode: Text.FixedHeight
                lineHeight: 20
                color: Theme.tokens.colors.text04
            }
        }
    }
}
