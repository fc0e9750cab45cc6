// A short excerpt with its emoji as small pictures and user and role mentions as names; may end with an icon.
// Drawn from a shared layout: every fifth row of a busy list quotes one, and a rich Text lays its document out
// afresh for each.
import QtQuick
import Korvella.Design
import Korvella.Im

PaintedRichText {
    id: root
    property string sourceText
    property bool showTrailingIcon: false
    property int emojiSize: 20
    font.family: Theme.controls.fontFamily
    color: Theme.tokens.colors.text01
    text: ImRows.namesVersion >= 0 ? markupOf(sourceText, showTrailingIcon) : ""
    // The markup of an excerpt, as this item shows it.
    function markupOf(source: string, icon: bool): string {
        return ImRows.excerptHtml(source, emojiSize)
            + (icon ? "<span style=\"font-family:'icons'; color:" + Theme.tokens.colors.icon03
                      + "\">&#x" + (0xF167).toString(16).toUpperCase() + ";</span>" : "")
    }
}
