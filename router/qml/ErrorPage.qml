// Shown for a location that matches no route, fails to read, or redirects
// in a loop.
import QtQuick
import "RouterTexts.js" as Texts

Rectangle {
    id: page
    objectName: "errorPage"
    property string errorText
    property string location
    property bool canPop: false
    signal backRequested()
    signal homeRequested()
    color: "#fafafa"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 12
        Text {
            objectName: "errorTitle"
            width: parent.width
            text: Texts.errorTitle
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: "#27272a"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "errorText"
            width: parent.width
            text: page.errorText
            font.pixelSize: 14
            color: "#52525b"
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
        }
        PlainButton {
            objectName: "errorBack"
            anchors.horizontalCenter: parent.horizontalCenter
            label: page.canPop ? Texts.back : Texts.home
            onClicked: page.canPop ? page.backRequested() : page.homeRequested()
        }
    }
}
