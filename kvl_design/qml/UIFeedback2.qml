// A pressable area without ink. With an effect the content squeezes horizontally or recolours its icon, and
// the pressed look of a short tap is held for 250 ms so that it is seen.
import QtQuick
import Korvella.Design

Item {
    id: root

    enum Effect { None, Scale, IconColor }
    property int effect: UIFeedback2.Effect.None
    property real scale: 0.99
    property string icon: ""
    property real iconSize: 24
    property color iconColor: Theme.tokens.colors.icon04
    property color iconPressedColor: Theme.tokens.colors.icon03
    property int cursorShape: Qt.PointingHandCursor
    property alias clock: feedback.clock
    readonly property alias value: feedback.value
    readonly property alias feedback: feedback
    readonly property alias pressed: area.pressed
    default property alias content: holder.data

    signal tapped()
    signal tapDown(point position)
    signal tapUp(point position)
    signal tapCancel()
    signal longPressed()
    signal longPressUp()

    implicitWidth: effect === UIFeedback2.Effect.IconColor ? glyph.implicitWidth : holder.childrenRect.width
    implicitHeight: effect === UIFeedback2.Effect.IconColor ? glyph.implicitHeight : holder.childrenRect.height

    PressFeedback { id: feedback }

    // Below the content: a control inside it takes its own presses first, everything else lands here.
    MouseArea {
        id: area
        anchors.fill: parent
        cursorShape: root.cursorShape
        // Presses still reach what lies behind when nobody here wants them.
        propagateComposedEvents: true
        property bool longPressing: false

        function cancel() {
            if (root.effect !== UIFeedback2.Effect.None)
                feedback.release()
            root.tapCancel()
        }
        onPressed: (mouse) => {
            longPressing = false
            if (root.effect !== UIFeedback2.Effect.None)
                feedback.press()
            root.tapDown(Qt.point(mouse.x, mouse.y))
        }
        onReleased: (mouse) => {
            if (longPressing) {
                longPressing = false
                root.longPressUp()
                return
            }
            if (!containsMouse) {
                cancel()
                return
            }
            if (root.effect !== UIFeedback2.Effect.None)
                feedback.release()
            root.tapUp(Qt.point(mouse.x, mouse.y))
        }
        onCanceled: cancel()
        onClicked: (mouse) => {
            if (!longPressing)
                root.tapped()
        }
        onPressAndHold: {
            longPressing = true
            if (root.effect !== UIFeedback2.Effect.None)
                feedback.release()
            root.longPressed()
        }
    }

    Item {
        id: holder
        objectName: "feedbackContent"
        anchors.fill: parent
        visible: root.effect !== UIFeedback2.Effect.IconColor
        transform: Scale {
            origin.x: holder.width / 2
            origin.y: holder.height / 2
            xScale: root.effect === UIFeedback2.Effect.Scale ? 1 - (1 - root.scale) * feedback.value : 1
            yScale: 1
        }
    }

    // Made only for the icon effect. A Text made empty keeps telling its ancestors that it watches where it is on
    // screen, so every move of any of them (a list row scrolled in) would walk all their children.
    Loader {
        id: glyph
        anchors.centerIn: parent
        active: root.effect === UIFeedback2.Effect.IconColor
        sourceComponent: Text {
            text: root.icon
            textFormat: Text.PlainText
            font.family: "icons"
            font.pixelSize: root.iconSize
            color: Qt.rgba(root.iconColor.r + (root.iconPressedColor.r - root.iconColor.r) * feedback.value,
                           root.iconColor.g + (root.iconPressedColor.g - root.iconColor.g) * feedback.value,
                           root.iconColor.b + (root.iconPressedColor.b - root.iconColor.b) * feedback.value,
                           root.iconColor.a + (root.iconPressedColor.a - root.iconColor.a) * feedback.value)
        }
    }
}
