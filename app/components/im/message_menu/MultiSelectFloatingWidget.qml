// "choose to come here" over the list: extends the selection to what is on screen, upwards (top) or downwards.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Rectangle {
    id: root
    required property MultiSelection selection
    // The list whose rows are mapped with its own row arithmetic.
    required property var listController
    property bool isTop: true
    // The list's top-most (top button) or bottom-most visible row, -1 until it reports.
    property int edgeRow: -1
    readonly property var candidates: selection.version >= 0 && selection.active && edgeRow >= 0
                                      ? selection.extension(listController, edgeRow, isTop) : []
    objectName: isTop ? "chooseHereTop" : "chooseHereBottom"
    visible: candidates.length > 0
    implicitWidth: content.implicitWidth + 36
    implicitHeight: 32
    radius: 6
    color: Theme.tokens.colors.fill04
    border.width: 1
    border.color: Theme.tokens.colors.line03
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        KvlIcon { codePoint: root.isTop ? 0xF115 : 0xF112; size: 20; color: Theme.tokens.colors.icon03; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: Tr.multiChooseHere
            anchors.verticalCenter: parent.verticalCenter
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
            color: Theme.tokens.colors.text02
        }
    }
    // A mouse area takes the press, so the message row under the button does not toggle as well.
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.selection.addAll(root.candidates)
    }
}
