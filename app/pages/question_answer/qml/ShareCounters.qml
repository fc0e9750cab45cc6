// Two counters of a share card, each a glyph and its number.
import QtQuick
import Korvella.Design

Row {
    id: counters
    property int firstGlyph: 0xF1B4
    property string firstText: "0"
    property string secondText: "0"
    spacing: 4
    KvlIcon { codePoint: counters.firstGlyph; size: 13; color: Theme.tokens.colors.icon03; anchors.verticalCenter: parent.verticalCenter }
    Text { objectName: "shareCounterFirst"; text: counters.firstText; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
    Item { width: 8; height: 1 }
    KvlIcon { codePoint: 0xF174; size: 13; color: Theme.tokens.colors.icon03; anchors.verticalCenter: parent.verticalCenter }
    Text { objectName: "shareCounterSecond"; text: counters.secondText; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
}
