// A short excerpt with its emoji as small pictures and user and role mentions as names; may end with an icon.
import QtQuick
import Korvella.Design
import Korvella.Im

Text {
    id: root
    property string sourceText
    property bool showTrailingIcon: false
    property int emojiSize: 20
    maximumLineCount: 2
    elide: Text.ElideRight
    wrapMode: Text.Wrap
    textFormat: Text.RichText
    font.family: Theme.controls.fontFamily
    color: Theme.tokens.colors.text01
    text: ImRows.namesVersion >= 0 ? ImRows.excerptHtml(sourceText, emojiSize)
          + (showTrailingIcon ? "<span style=\"font-family:'icons'; color:" + Theme.tokens.colors.icon03
                                + "\">&#x" + (0xF167).toString(16).toUpperCase() + ";</span>" : "") : ""
}
