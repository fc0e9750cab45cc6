// A comment's like control: heart and count in a row on the desktop, stacked in a narrow column on mobile. Both
// are drawn by one item.
import QtQuick
import Korvella.Design
import Korvella.Circle

CommentLikeFace {
    id: like
    signal tapped()
    heartColor: Theme.tokens.colors.redPrimary
    outlineColor: Theme.tokens.colors.text03
    countColor: Theme.tokens.colors.text03
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: like.tapped()
    }
}
