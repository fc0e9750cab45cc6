// A group of the gallery's toolbar: the translucent black surface with a faint outline.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    default property alias content: row.data
    property real padding: 4
    readonly property var colors: ThemeSwitcher.darkTheme.colors

    implicitWidth: row.implicitWidth + 2 * padding
    implicitHeight: row.implicitHeight + 2 * padding
    width: implicitWidth
    height: implicitHeight
    radius: 8
    color: colors.transparentOpacityOpacityBlack60
    border.width: 1
    border.color: Qt.rgba(colors.schemesOutline.r, colors.schemesOutline.g, colors.schemesOutline.b, 0.3)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
    }
}
