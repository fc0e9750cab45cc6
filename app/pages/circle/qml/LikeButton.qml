// The animated like toggle: it follows the flag its parent passes, and a tap only asks for the opposite. On a
// change the shown heart shrinks away in the first third of 600 ms while the new one grows with a slight
// overshoot.
import QtQuick
import Korvella.Design
import Korvella.Circle

Item {
    id: button
    property bool liked: false
    property real size: 24
    property real padding: 0
    property color color: Theme.tokens.colors.icon01
    // Handed to the hearts, which take no theme of their own: a lookup in each would make a theme object for it.
    property color filledColor: Theme.tokens.colors.redPrimary
    // function(wanted): wanted is the opposite of the shown state.
    property var onTap: null
    property int duration: 600

    property bool _current: liked
    property bool _from: liked
    property bool _to: liked
    property bool animating: false
    property real _out: 1
    property real _in: 1

    implicitWidth: size + 2 * padding
    implicitHeight: size + 2 * padding

    onLikedChanged: {
        if (liked === _current) return
        _from = _current
        _to = liked
        _current = liked
        animating = true
        if (!_change) _change = Qt.createComponent("LikeButtonChange.qml").createObject(button, { button: button })
        _change.run()
    }

    // The outgoing heart and the animation, made at the first change and kept: most buttons never change.
    property Item _change: null

    // Drawn as one item, its sign shaped once for every heart of its size: buttons are in every post's bars.
    LikeHeart {
        objectName: "likeIcon"
        anchors.centerIn: parent
        size: button.size
        outlineColor: button.color
        filledColor: button.filledColor
        filled: button.animating ? button._to : button._current
        scale: button.animating ? button._in : 1
    }

    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: if (typeof button.onTap === "function") button.onTap(!button.liked)
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
