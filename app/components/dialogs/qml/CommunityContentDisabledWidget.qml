// Community content the user may not view: the heading, the reason and a button that leaves the page.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: view
    objectName: "contentDisabled"
    property string reason: ""
    color: Theme.tokens.colors.background03

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width, 360)
        Item {
            objectName: "contentDisabledPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            height: 160
            // The light drawing in both themes on this layout.
            Image {
                anchors.fill: parent
                sourceSize: Qt.size(160, 160)
                source: "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/Alone_Usable_Light.svg"
            }
        }
        Item { width: 1; height: 24 }
        Text {
            objectName: "contentDisabledTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.unableToView
            font.pixelSize: 16
            lineHeight: 1.5
            color: Theme.tokens.colors.text02
        }
        Item { width: 1; height: 4 }
        Text {
            objectName: "contentDisabledReason"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: view.reason
            font.pixelSize: 14
            lineHeight: 1.43
            color: Theme.tokens.colors.text04
        }
        Item { width: 1; height: 24 }
        AppFilledButton {
            objectName: "contentDisabledButton"
            anchors.horizontalCenter: parent.horizontalCenter
            label: Tr.iGotIt
            pressHandler: function() { DialogHost.popRoutes(1) }
        }
    }
}
