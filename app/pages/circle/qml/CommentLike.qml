// A comment's like control: heart and count in a row on the desktop, stacked in a narrow column on mobile. The
// row's own tap handler answers it.
import QtQuick
import Korvella.Design

Item {
    id: like
    property bool liked: false
    property string countText: "0"
    property bool stacked: false
    // A row hands its own: the theme is looked up once a row, not once an item.
    property var colors: Theme.tokens.colors
    implicitWidth: stacked ? Math.max(heart.width, count.implicitWidth, 24) : heart.width + 4 + count.implicitWidth
    implicitHeight: stacked ? heart.height + 2 + count.implicitHeight : Math.max(heart.height, count.implicitHeight)

    HeartIcon {
        id: heart
        objectName: "commentHeart"
        size: 16
        outlineColor: like.colors.text03
        filledColor: like.colors.redPrimary
        filled: like.liked
        x: like.stacked ? (like.implicitWidth - width) / 2 : 0
    }
    Text {
        id: count
        objectName: "commentLikeCount"
        text: like.countText
        font.pixelSize: 12
        color: like.colors.text03
        x: like.stacked ? (like.implicitWidth - implicitWidth) / 2 : heart.width + 4
        y: like.stacked ? heart.height + 2 : (heart.height - implicitHeight) / 2
    }
}
