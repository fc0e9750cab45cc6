// A plain circle with an icon, for compact inline actions (clear, play).
import QtQuick
import Korvella.Design

UIFeedback2 {
    id: root
    property real iconSize: 16
    property int glyph: 0
    property var tapHandler: null
    property var backgroundColor: undefined
    property var iconColor: undefined
    property real padding: 0
    // "normal" or "black60"; black60 ignores the given colours.
    property string variant: "normal"

    readonly property bool black60: variant === "black60"

    width: iconSize + 2 * padding
    height: width
    onTapped: if (typeof tapHandler === "function") tapHandler()

    Rectangle {
        objectName: "circle"
        width: root.width
        height: root.height
        radius: width / 2
        color: root.black60 ? Qt.rgba(Theme.tokens.colors.scrimPrimary.r, Theme.tokens.colors.scrimPrimary.g,
                                      Theme.tokens.colors.scrimPrimary.b, Theme.tokens.colors.scrimPrimary.a * 0.6)
             : root.backgroundColor !== undefined ? root.backgroundColor : Theme.tokens.colors.fill01
        KvlIcon {
            objectName: "iconGlyph"
            anchors.centerIn: parent
            codePoint: root.glyph
            size: root.iconSize
            color: root.black60 ? Theme.tokens.colors.icon05
                 : root.iconColor !== undefined ? root.iconColor : Theme.tokens.colors.icon03
        }
    }
}
