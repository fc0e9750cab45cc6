// One post as a card of a circle feed: the cover at the post's ratio (or the title on a placeholder), the title,
// the topic and the author with the like count. Its height is the feed model's, computed from the same data.
// In a phone's browser the card is a rounded tile with the card shadow; on the desktop the text sits under the cover.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Circle

CircleCard {
    id: card
    objectName: "circleItem"
    colors: Theme.tokens.colors
    signal tapped()
    // The card takes its press, but a card on a page that a see-through page covers (the post that grows out of
    // it) must not open a post: only the top page's cards act.
    onActivated: if (!DialogHost.routeOf(card).covered) card.tapped()
}
