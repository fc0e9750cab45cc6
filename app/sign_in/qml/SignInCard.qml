// The card every desktop sign-in step sits in: centred, rounded, with the card shadow.
import QtQuick
import Korvella.Design

KvlShadowBox {
    id: card
    property real padding: 40
    default property alias body: column.data
    property alias spacing: column.spacing
    anchors.centerIn: parent
    height: column.implicitHeight + 2 * padding
    radius: 16
    color: Theme.dark ? Theme.tokens.colors.background02 : Theme.tokens.colors.background03
    shadow: Theme.tokens.effects.shadowCard
    Column {
        id: column
        x: card.padding; y: card.padding
        width: card.width - 2 * card.padding
        spacing: 16
    }
}
