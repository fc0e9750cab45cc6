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
                LoadingIndicator2 {
                    anchors.centerIn: parent
                    visible: indicator.icon === ListDecisions.Spinner
                    size: 16
                    color: Theme.tokens.colors.icon04
                }
                KvlIcon {
                    anchors.centerIn: parent
                    visible: indicator.icon === ListDecisions.Check || indicator.icon === ListDecisions.Arrow
                    codePoint: indicator.icon === ListDecisions.Check ? 0xF1A2 : 0xF1B4
                    size: 16
                    color: Theme.tokens.colors.icon04
                    opacity: visible ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }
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
