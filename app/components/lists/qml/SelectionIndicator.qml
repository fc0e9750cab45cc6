// The numbered badge of media and sticker pickers; its colours stay those of the light theme.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: box
    property int index: -1
    property var onTap: null
    property bool previewEnabled: true
    property bool singleSelect: false
    property real insets: 4
    readonly property bool selected: index !== -1
    readonly property var colors: ThemeSwitcher.lightTheme.colors

    implicitWidth: 24 + 2 * insets
    implicitHeight: 24 + 2 * insets

    Rectangle {
        id: circle
        objectName: "selectionCircle"
        visible: ListDecisions.badgeShown(box.index, box.previewEnabled, box.singleSelect)
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: box.insets
        width: 24
        height: 24
        radius: 12
        color: box.selected ? box.colors.primary03 : Qt.rgba(0, 0, 0, 0.3)
        border.width: box.selected ? 0 : 2
        border.color: box.colors.border01
        Behavior on color { ColorAnimation { duration: 225 } }
        Text {
            objectName: "selectionNumber"
            anchors.centerIn: parent
            width: 20
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            text: ListDecisions.badgeText(box.index)
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: box.colors.text05
            Behavior on text { SequentialAnimation {
                NumberAnimation { target: parent; property: "opacity"; to: 0; duration: 110 }
                PropertyAction {}
                NumberAnimation { target: parent; property: "opacity"; to: 1; duration: 115 }
            } }
        }
    }
    TapHandler {
        onTapped: if (typeof box.onTap === "function") box.onTap(box.index, box.selected)
    }
}
