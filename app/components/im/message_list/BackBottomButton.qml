// Back to the newest message: a round button away from the bottom, a "New Message n" pill while unread remain.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    property bool atBottom: true
    property int unreadCount: 0
    property bool hasNewer: false
    property string label
    readonly property bool pill: !(unreadCount < 1 || (atBottom && !hasNewer))
    signal clicked()

    // The arrow and the label are made once the button shows: a list opens at its newest row, the button hidden.
    readonly property real contentWidth: content.item ? content.item.implicitWidth : 0
    readonly property real contentHeight: content.item ? content.item.implicitHeight : 0
    width: pill ? contentWidth + 24 : 40
    height: pill ? contentHeight + 16 : 40
    radius: height / 2
    color: Theme.tokens.colors.background01
    border.width: 0.5
    border.color: Theme.tokens.colors.line03
    Loader {
        id: content
        anchors.centerIn: parent
        active: root.visible
        sourceComponent: Row {
            spacing: 2
            Text { text: "\u2193"; font.pixelSize: root.pill ? 16 : 20; color: Theme.tokens.colors.text02 }
            Text {
                objectName: "backBottomLabel"
                visible: root.pill
                text: root.label
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Theme.tokens.colors.text02
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    TapHandler { onTapped: root.clicked() }
}
