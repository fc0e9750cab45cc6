// The fixed-height header row of the desktop panes: an optional leading view, the title in the free width,
// a fixed gap of 48 and the actions in order.
import QtQuick
import QtQuick.Layouts
import Korvella.Components

Rectangle {
    id: header
    objectName: "windowPageHeader"

    property Component title
    property Component leading
    property list<Component> actions
    property var backgroundColor: undefined
    // x, y, width, height stand for the left, top, right and bottom padding.
    property rect padding: Qt.rect(0, 0, 0, 0)
    property real leadingSpacing: 0
    property real actionsSpacing: 0
    property int titleAlignment: Qt.AlignLeft | Qt.AlignVCenter

    implicitHeight: 54
    height: implicitHeight
    color: backgroundColor !== undefined ? backgroundColor : "transparent"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: header.padding.x
        anchors.topMargin: header.padding.y
        anchors.rightMargin: header.padding.width
        anchors.bottomMargin: header.padding.height
        spacing: 0

        Loader {
            objectName: "headerLeading"
            active: header.leading !== null
            visible: active
            sourceComponent: header.leading
            Layout.alignment: Qt.AlignVCenter
        }
        Item {
            objectName: "headerLeadingGap"
            visible: header.leading !== null && header.leadingSpacing > 0
            Layout.preferredWidth: header.leadingSpacing
        }
        DoubleTapToToggleMaximize {
            objectName: "headerTitleArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Loader {
                id: titleLoader
                objectName: "headerTitle"
                sourceComponent: header.title
                x: header.titleAlignment & Qt.AlignRight ? parent.width - width
                 : header.titleAlignment & Qt.AlignHCenter ? (parent.width - width) / 2 : 0
                y: header.titleAlignment & Qt.AlignTop ? 0
                 : header.titleAlignment & Qt.AlignBottom ? parent.height - height : (parent.height - height) / 2
                width: item ? Math.min(item.implicitWidth, parent.width) : 0
            }
        }
        Item {
            objectName: "headerActionsGap"
            Layout.preferredWidth: 48
        }
        Row {
            objectName: "headerActions"
            spacing: header.actionsSpacing > 0 ? header.actionsSpacing : 0
            Layout.alignment: Qt.AlignVCenter
            Repeater {
                model: header.actions.length
                Loader {
                    required property int index
                    sourceComponent: header.actions[index]
                }
            }
        }
    }
}
