// One box of the time editor: at most two digits, centred, highlighted while it is the active one.
import QtQuick
import QtQuick.Controls
import Korvella.Design

Rectangle {
    id: box
    property alias text: input.text
    property alias input: input
    property string hintText: "00"
    property bool isActive: false

    implicitHeight: 56
    radius: 8
    color: Theme.tokens.colors.fill03
    border.width: 1
    border.color: isActive ? Theme.tokens.colors.primary01 : Theme.tokens.colors.line03

    TextInput {
        id: input
        anchors.fill: parent
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        maximumLength: 2
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,2}/ }
        inputMethodHints: Qt.ImhDigitsOnly
        selectByMouse: true
        font.pixelSize: 24
        font.weight: Font.DemiBold
        color: box.isActive ? Theme.tokens.colors.primary01 : Theme.tokens.colors.text01
        Text {
            anchors.centerIn: parent
            visible: input.text.length === 0
            text: box.hintText
            font: input.font
            color: Theme.tokens.colors.text04
        }
    }
}
