// A search box: a field with a hint, reporting every change, and a clear control once there is text.
import QtQuick
import Korvella.Design

Rectangle {
    id: search
    property alias text: input.text
    property string hintText: ""
    signal changed(string text)
    // The keyboard's search or done key.
    signal submitted(string text)
    readonly property alias fieldFocus: input.activeFocus
    function focusField() { input.forceActiveFocus() }

    implicitHeight: 36
    radius: 8
    color: Theme.tokens.colors.fill01

    Item { id: glass; x: 6; width: 0; height: parent.height }
    TextInput {
        id: input
        objectName: "searchInput"
        anchors.left: glass.right
        anchors.leftMargin: 6
        anchors.right: clear.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        font.pixelSize: 14
        color: Theme.tokens.colors.text01
        selectByMouse: true
        onTextChanged: search.changed(text)
        onAccepted: search.submitted(text)
        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text.length === 0
            text: search.hintText
            elide: Text.ElideRight
            font: input.font
            color: Theme.tokens.colors.text04
        }
    }
    Text {
        id: clear
        objectName: "searchClear"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: input.text.length > 0
        text: "\u00D7"
        font.pixelSize: 18
        color: Theme.tokens.colors.icon03
        MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: input.text = "" }
    }
}
