// The 150 px nudge after a reply: when a reply begins, whether its target's row sat near the bottom of `list`
// (its top plus 80 px below the view's height); once the reply is sent, such a list scrolls on by 150 px.
import QtQuick

QtObject {
    id: jump
    required property ListView list
    // {commentId: bool}.
    property var nearBottom: ({})
    // Set once the list scrolled on the user's behalf: the page stops keeping its top in view.
    signal scrolled()

    property NumberAnimation scroller: NumberAnimation {
        target: jump.list
        property: "contentY"
        duration: 200
        easing.type: Easing.OutCubic
    }
    function scrollBy(dy) {
        scrolled()
        scroller.to = Math.max(list.originY, Math.min(list.contentY + dy, list.originY + list.contentHeight - list.height))
        scroller.restart()
    }
    function rowItem(commentId) {
        const kids = list.contentItem.children
        for (let i = 0; i < kids.length; ++i)
            if (kids[i].commentId === commentId && kids[i].visible) return kids[i]
        return null
    }
    function record(commentId) {
        const row = commentId ? rowItem(commentId) : null
        if (!row) return
        const marks = nearBottom
        marks[commentId] = row.mapToItem(list, 0, 0).y + 80 > list.height
        nearBottom = marks
    }
    function replySent(commentId) { if (nearBottom[commentId]) scrollBy(150) }
}
