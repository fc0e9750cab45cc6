// The type mark of a file card: a folded sheet with the type's label.
import QtQuick
import Korvella.Design

Item {
    id: icon
    property string label: "Unknown"
    readonly property color tint: ({ PDF: "#E5484D", DOC: "#3E63DD", XLS: "#30A46C", PPT: "#F76B15", CSV: "#12A594",
                                     EXE: "#6E56CF" })[label] || Theme.tokens.colors.icon03
    width: 48
    height: 48
    Rectangle {
        x: 6
        width: 36
        height: 48
        radius: 4
        color: icon.tint
        Rectangle { anchors.right: parent.right; width: 10; height: 10; color: Qt.lighter(icon.tint, 1.4) }
        Text {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 6
            text: icon.label === "Unknown" ? "?" : icon.label
            font.family: Theme.controls.fontFamily
            font.pixelSize: 10
            font.weight: Font.Bold
            color: "white"
        }
    }
}
