// What a screen shows when it has nothing to show: picture, title, text and an optional button, a little
// above the centre.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: view
    objectName: "emptyView"
    // One of the module's illustrations by name ("Search", "EmptyGray", ...); the theme picks its light or dark
    // drawing. A picture, when given, is shown instead.
    property string illustration: ""
    property url picture: ""
    // small 100, medium 140, large 160, extraLarge 240
    property string size: "large"
    property string title: ""
    property string text: ""
    property string buttonLabel: ""
    property var buttonAction: null
    property int buttonIcon: 0
    property var padding: ({ left: 30, top: 0, right: 30, bottom: 0 })
    readonly property real side: size === "small" ? 100 : size === "medium" ? 140 : size === "extraLarge" ? 240 : 160
    // Each illustration's light drawing and, when it has one, its dark twin; the others suit both themes.
    readonly property var drawings: ({
        Acknowledge: ["Acknowledge_Light"], Celebrate: ["Celebrate_Light"],
        Add_friends: ["Add_friends_Light", "Add_friends_Dark"], Alone_Channel: ["Alone_Channel_Light", "Alone_Channel_Dark"],
        Alone_Premission: ["Alone_Premission_Light", "Alone_Premission_Dark"],
        Alone_Usable: ["Alone_Usable_Light", "Alone_Usable_Dark"], EmptyGray: ["EmptyGray_Light", "EmptyGray_Dark"],
        No_network: ["No_network_Light", "No_network_Dark"], Restrict: ["RestrictLight", "RestrictDark"],
        Search: ["Search_Light", "Search_Dark"], Search_contacts: ["Search_contacts_Light", "Search_contacts_Dark"]
    })
    readonly property var drawing: drawings[illustration]
    readonly property url shownPicture: picture.toString().length > 0 ? picture
        : drawing ? "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/"
                    + drawing[Theme.dark && drawing.length > 1 ? 1 : 0] + ".svg"
        : ""

    implicitHeight: column.implicitHeight + padding.top + padding.bottom

    Column {
        id: column
        x: view.padding.left
        width: view.width - view.padding.left - view.padding.right
        // Vertical alignment -0.1: a tenth of the free space above the centre.
        y: view.padding.top + Math.max(0, (view.height - view.padding.top - view.padding.bottom - implicitHeight) / 2 * 0.9)
        Item {
            width: parent.width
            height: view.side
            Image {
                objectName: "emptyPicture"
                anchors.centerIn: parent
                width: view.side
                height: view.side
                sourceSize: Qt.size(view.side, view.side)
                fillMode: Image.PreserveAspectFit
                source: view.shownPicture
            }
        }
        Item { width: 1; height: view.title.length > 0 ? 24 : 0 }
        Text {
            objectName: "emptyTitle"
            visible: view.title.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.title
            textFormat: Text.PlainText
            font.pixelSize: 16
            lineHeight: 1.5
            color: Theme.tokens.colors.text02
        }
        Item { width: 1; height: view.text.length > 0 ? 4 : 0 }
        Text {
            objectName: "emptyText"
            visible: view.text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.text
            textFormat: Text.PlainText
            font.pixelSize: DialogHost.mobileBrowser ? 16 : 14
            lineHeight: DialogHost.mobileBrowser ? 1.5 : 1.43
            color: Theme.tokens.colors.text04
        }
        Item { width: 1; height: view.buttonLabel.length > 0 ? 12 : 0 }
        AppFilledButton {
            objectName: "emptyButton"
            visible: view.buttonLabel.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            label: view.buttonLabel
            glyph: view.buttonIcon
            pressHandler: view.buttonAction
        }
    }
}
