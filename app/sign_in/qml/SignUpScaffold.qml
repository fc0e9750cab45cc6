// A full page of the sign-up, reset and verification flows: the back arrow (when the page has one), an
// optional action at the top right, and the content in a centred scrolling column.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.SignIn

Rectangle {
    id: page
    property bool backButton: true
    default property alias body: column.data
    property alias spacing: column.spacing
    property alias action: actionSlot.data
    color: Theme.tokens.colors.background01

    MouseArea { anchors.fill: parent; onClicked: page.forceActiveFocus() }
    Flickable {
        anchors.fill: parent
        anchors.topMargin: 56
        contentHeight: column.implicitHeight + 48
        clip: true
        Column {
            id: column
            width: Math.min(400, page.width - 32)
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            spacing: 16
        }
    }
    ConditionalBackButton {
        objectName: "backButton"
        visible: page.backButton
        x: 12; y: 12
        unchanged: true
    }
    Item {
        id: actionSlot
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 12
        width: childrenRect.width
        height: 32
    }
    SignInPanelHost {}
}
