// The title bar's icon buttons: the standard icon button's look, states and pending taps, drawn by one rectangle
// that holds the glyph. The standard one also builds a label with its own glyph and two spinners it never shows
// here; the bar has three or four buttons, made with every conversation.
import QtQuick
import Korvella.Design

AutoLoadingButton {
    id: control
    property int glyph: 0
    property int size: ButtonStyle.ButtonSize.Medium
    property int variant: ButtonStyle.IconButtonVariant.Standard

    readonly property buttonGeometry geometry: ButtonStyle.geometry(size, ButtonStyle.ButtonType.Adaptive)
    readonly property real edge: ButtonStyle.iconButtonEdge(size)
    readonly property real iconSize: ButtonStyle.iconButtonIconSize(size)
    readonly property buttonColors look: ButtonStyle.icon(Theme.tokens, variant, disabled, hovered, visualFocus, pressed,
                                                 false, busy)

    padding: 0
    implicitWidth: edge
    implicitHeight: edge

    // The state layer is blended into the fill; the bar's variants draw no border. A plain child rather than
    // the control's background: a deferred background is made through a creation pass of its own.
    Rectangle {
        objectName: "buttonBackground"
        width: control.width
        height: control.height
        radius: control.geometry.hasShape ? control.geometry.radius : control.height / 2
        color: control.look.fill
        KvlIcon {
            objectName: "iconGlyph"
            anchors.centerIn: parent
            visible: !control.busy
            codePoint: control.glyph
            size: control.iconSize
            color: control.look.foreground
        }
        // Made only while a tap is pending.
        Loader {
            anchors.centerIn: parent
            active: control.busy
            sourceComponent: LoadingIndicator2 {
                objectName: "iconSpinner"
                size: control.iconSize
                color: control.look.spinner
            }
        }
    }
}
