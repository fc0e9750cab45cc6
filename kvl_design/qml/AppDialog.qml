// The design's dialog body: a title, the content and the actions on a rounded surface 18 from the screen's
// edges. With `buttonLabel` set it is the styled form: a text title and one full-width primary button.
import QtQuick
import Korvella.Design

Item {
    id: root

    property Component title: null
    property Component content: null
    property Component actions: null
    // The styled form.
    property string titleText: ""
    property string buttonLabel: ""
    property var buttonAction: null

    readonly property bool styled: buttonLabel !== ""

    implicitWidth: parent ? parent.width : 400
    implicitHeight: surface.height + 36

    Rectangle {
        id: surface
        objectName: "dialogSurface"
        x: 18
        y: 18
        width: root.width - 36
        height: column.implicitHeight + 32 + 24
        radius: 16
        color: Theme.tokens.colors.fill04

        Column {
            id: column
            x: 24
            y: 32
            width: parent.width - 48
            Loader {
                objectName: "dialogTitle"
                width: parent.width
                sourceComponent: root.styled ? styledTitle : root.title
            }
            Item { width: 1; height: 12 }
            Loader { width: parent.width; sourceComponent: root.content }
            Item { width: 1; height: 24 }
            Loader {
                width: parent.width
                sourceComponent: root.styled ? styledActions : root.actions
            }
        }
    }

    Component {
        id: styledTitle
        Text {
            text: root.titleText
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.weight: Font.DemiBold
            lineHeight: 1.33
            color: Theme.tokens.colors.text01
        }
    }
    Component {
        id: styledActions
        Row {
            spacing: 16
            AppFilledButton {
                objectName: "dialogButton"
                width: parent.parent ? parent.parent.width : implicitWidth
                label: root.buttonLabel
                pressHandler: function() { if (typeof root.buttonAction === "function") return root.buttonAction() }
            }
        }
    }
}
