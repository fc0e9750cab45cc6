// A small round button on a translucent dark disc, for controls over pictures and video.
import QtQuick
import Korvella.Design

KvlButton {
    id: control
    property color iconColor: Theme.tokens.colors.extendedColorsCommonColorsCommonWhite

    readonly property real edge: ButtonStyle.iconButtonIconSize(size)
    readonly property real iconSize: edge * 0.75
    readonly property color shownIconColor: Qt.rgba(iconColor.r, iconColor.g, iconColor.b,
                                                    iconColor.a * (disabled ? 0.38 : 1))

    applyMinimumSize: false
    leftPadding: 0
    rightPadding: 0
    implicitWidth: edge
    implicitHeight: edge
    cornerRadius: height / 2

    contentItem: Item {
        LoadingIndicator2 {
            objectName: "iconSpinner"
            anchors.centerIn: parent
            visible: control.busy
            size: control.iconSize
            color: control.iconColor
        }
        KvlIcon {
            objectName: "iconGlyph"
            anchors.centerIn: parent
            visible: !control.busy
            codePoint: control.glyph
            size: control.iconSize
            color: control.shownIconColor
        }
    }

    background: Rectangle {
        objectName: "buttonBackground"
        radius: control.cornerRadius
        color: ButtonStyle.translucent(Theme.tokens, control.disabled, control.hovered, control.visualFocus,
                                       control.pressed)
    }
}
