// The prompt of a post's action bar: the typed text or "Say something...", or why the user may not comment.
import QtQuick
import Korvella.Design
import Korvella.L10n

Text {
    property string promptText
    property bool mayComment: true
    objectName: "barPrompt"
    text: !mayComment ? Tr.circleNoPermission(Tr.circleComments) : promptText.length > 0 ? promptText : Tr.commentHint
    elide: Text.ElideRight
    maximumLineCount: 1
    font.pixelSize: 14
    color: Theme.tokens.colors.text03
    verticalAlignment: Text.AlignVCenter
}
