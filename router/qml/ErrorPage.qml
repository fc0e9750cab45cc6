// Shown for a location that matches no route, fails to read, or redirects
// in a loop: a title and an explanation for the kind, and the detail.
import QtQuick
import Korvella.L10n
import Korvella.Design

Rectangle {
    id: page
    objectName: "errorPage"
    // "unknown", "unreadable" or "redirectLoop"
    property string errorKind: "unknown"
    // The unknown path, the reader's message or the last redirect target.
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
            text: page.errorKind === "redirectLoop" ? Tr.routerErrorLoopTitle
                : page.errorKind === "unreadable" ? Tr.routerErrorTitle : Tr.routerErrorUnknownTitle
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "errorExplanation"
            width: parent.width
            text: page.errorKind === "redirectLoop" ? Tr.routerErrorLoopText
                : page.errorKind === "unreadable" ? Tr.routerErrorUnreadableText : Tr.routerErrorUnknownText
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "errorText"
            visible: page.errorText.length > 0
            textFormat: Text.PlainText
            width: parent.width
            text: Tr.routerErrorDetail + ": " + page.errorText
            font.pixelSize: 12
            color: Theme.tokens.colors.text03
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
