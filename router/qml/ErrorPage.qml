// Shown for a location that matches no route, fails to read, or redirects
// in a loop.
import QtQuick
import Korvella.L10n
import Korvella.Design

Rectangle {
    id: page
    objectName: "errorPage"
    property string errorText
    property string location
    property bool canPop: false
    signal backRequested()
    signal homeRequested()
    color: Theme.tokens.colors.background02

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 12
        Text {
            objectName: "errorTitle"
            width: parent.width
            text: Tr.routerErrorTitle
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "errorText"
            textFormat: Text.PlainText
            width: parent.width
            text: page.errorText
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
        }
        PlainButton {
            objectName: "errorBack"
            anchors.horizontalCenter: parent.horizontalCenter
            label: page.canPop ? Tr.routerBack : Tr.routerHome
            onClicked: page.canPop ? page.backRequested() : page.homeRequested()
        }
    }
}
