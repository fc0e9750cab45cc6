// A full settings page: the app bar with its back button, the content and a foot for the main button.
import QtQuick
import Korvella.Design
import Korvella.Components

Rectangle {
    id: page
    property string title
    default property alias content: body.data
    property alias foot: footHolder.data
    color: Theme.tokens.colors.background01

    // A one-line bar: the two-line app bar keeps its caption's line even when empty, which set the title above
    // the back button's centre.
    Rectangle {
        id: bar
        width: parent.width
        height: Theme.controls.appBarToolbarHeight
        color: Theme.controls.appBarBackground
        AppTextButton {
            id: back
            objectName: "backButton"
            width: Theme.controls.appBarLeadingWidth
            anchors.verticalCenter: parent.verticalCenter
            label: "‹"
            pressHandler: () => DialogHost.popRoute(page)
        }
        Text {
            objectName: "appBarTitle"
            anchors { left: back.right; right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: page.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            lineHeightMode: Text.FixedHeight
            lineHeight: 24
            color: Theme.tokens.colors.text01
        }
    }
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: footHolder.top }
        contentHeight: body.implicitHeight + 32
        clip: true
        Column {
            id: body
            x: Math.max(16, (parent.width - 560) / 2)
            y: 16
            width: Math.min(560, parent.width - 32)
            spacing: 16
        }
    }
    Item {
        id: footHolder
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 24 }
        height: childrenRect.height
        x: 0
    }
}
