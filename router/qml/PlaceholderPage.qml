// Stands in for a screen that is not built yet: names the route and its parameters.
import QtQuick
import Korvella.L10n
import Korvella.Design

Rectangle {
    id: page
    objectName: "placeholderPage"
    property string routeName
    property string fullPath
    property string parameters
    property bool canPop: false
    signal backRequested()
    color: Theme.tokens.colors.background02

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 12
        Text {
            objectName: "placeholderTitle"
            width: parent.width
            text: Tr.routerPlaceholderTitle
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "placeholderRoute"
            textFormat: Text.PlainText
            width: parent.width
            text: Tr.routerPlaceholderRoute + ": " + page.routeName + "  (" + page.fullPath + ")"
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "placeholderParameters"
            textFormat: Text.PlainText
            width: parent.width
            visible: page.parameters.length > 0
            text: Tr.routerPlaceholderParameters + "\n" + page.parameters
            font.pixelSize: 13
            color: Theme.tokens.colors.text03
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
        }
        PlainButton {
            objectName: "placeholderBack"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.canPop
            label: Tr.routerBack
            onClicked: page.backRequested()
        }
    }
}
