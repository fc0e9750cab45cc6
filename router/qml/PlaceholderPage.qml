// Stands in for a screen that is not built yet: names the route and its parameters.
import QtQuick
import "RouterTexts.js" as Texts

Rectangle {
    id: page
    objectName: "placeholderPage"
    property string routeName
    property string fullPath
    property string parameters
    property bool canPop: false
    signal backRequested()
    color: "#f4f4f5"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 12
        Text {
            objectName: "placeholderTitle"
            width: parent.width
            text: Texts.placeholderTitle
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: "#27272a"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "placeholderRoute"
            width: parent.width
            text: Texts.placeholderRoute + ": " + page.routeName + "  (" + page.fullPath + ")"
            font.pixelSize: 14
            color: "#52525b"
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "placeholderParameters"
            width: parent.width
            visible: page.parameters.length > 0
            text: Texts.placeholderParameters + "\n" + page.parameters
            font.pixelSize: 13
            color: "#71717a"
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
        }
        PlainButton {
            objectName: "placeholderBack"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.canPop
            label: Texts.back
            onClicked: page.backRequested()
        }
    }
}
