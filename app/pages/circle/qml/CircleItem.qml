// One post as a card of a circle feed: the cover at the post's ratio (or the title on a placeholder), the title,
// the topic and the author with the like count. Its height is the feed model's, computed from the same data.
// In a phone's browser the card is a rounded tile with the card shadow; on the desktop the text sits under the cover.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Circle

Item {
    id: card
    objectName: "circleItem"
    property string title
    property string cover
    property real coverHeight: width * 0.75
    property string topic
    property string authorName
    property string avatar
    property string likes
    property bool liked: false
    property bool video: false
    property bool pinned: false
    // "recommend", "private", "hidden", in that order; the feeds and own lists show them, search results do not.
    property var badges: []
    // The feed and topic pages show the pin; search results do not.
    property bool showPin: true
    property bool mobileBrowser: false
    // The phone browser's tile: its fill and an optional thin border.
    property color tileColor: Theme.tokens.colors.fill04
    property bool tileBorder: false
    signal tapped()

    Loader {
        objectName: "circleItemTile"
        active: card.mobileBrowser
        anchors.fill: parent
        sourceComponent: KvlShadowBox {
            color: card.tileColor
            radius: 12
            border.width: card.tileBorder ? 0.5 : 0
            border.color: Theme.tokens.colors.line03
        }
    }

    // The picture (the theme's box while it loads and for a post without one), the title standing in for a
    // missing picture, the hover shade and the frame: one item.
    CircleCardCover {
        id: coverBox
        objectName: "circleItemCover"
        width: card.width
        height: card.coverHeight
        url: card.cover
        title: card.cover === "" ? card.title : ""
        hovered: hover.hovered
        framed: !card.mobileBrowser
        colors: Theme.tokens.colors
        // The marks over the cover, one Loader for the three: most cards have none of them.
        Loader {
            active: (card.pinned && card.showPin) || card.video || card.badges.length > 0
            anchors.fill: parent
            sourceComponent: Item {
                Loader {
                    active: card.pinned && card.showPin
                    x: 8
                    y: 8
                    sourceComponent: Rectangle {
                        objectName: "circleItemPin"
                        width: pinText.implicitWidth + 12
                        height: 20
                        radius: 10
                        color: Theme.tokens.colors.primary03
                        Text {
                            id: pinText
                            anchors.centerIn: parent
                            text: Tr.circleCardPinned
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            color: "white"
                        }
                    }
                }
                Loader {
                    active: card.video
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 8
                    sourceComponent: TransparencyCircleIcon {
                        objectName: "circleItemPlay"
                        icon: 61894
                        size: 24
                        iconSize: 14
                        borderWidth: 1
                    }
                }
                Row {
                    visible: card.badges.length > 0
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 8
                    spacing: 4
                    Repeater {
                        model: card.badges
                        delegate: TransparencyCircleIcon {
                            required property string modelData
                            objectName: "circleItemBadge_" + modelData
                            icon: modelData === "recommend" ? 0xF226 : modelData === "private" ? 0xF15D : 0xF145
                            size: 24
                            iconSize: 14
                        }
                    }
                }
            }
        }
    }
    CircleCardFace {
        id: face
        objectName: "circleItemText"
        anchors.top: coverBox.bottom
        x: card.mobileBrowser ? 8 : 4
        width: card.width - 2 * x
        height: implicitHeight
        title: card.title
        topic: card.topic
        authorName: card.authorName
        likes: card.likes
        liked: card.liked
        colors: Theme.tokens.colors
    }
    // The author's picture from a file over the face's disc, made only for the authors that have one.
    Loader {
        active: card.avatar !== ""
        x: face.x
        y: face.y + face.height - 20
        sourceComponent: Avatar { url: card.avatar; size: 20 }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    // A tap handler lets the press on to the items beneath, so a card on a page that a see-through page covers
    // (the post that grows out of it) would open a post too: only the top page's cards act.
    TapHandler { onTapped: if (!DialogHost.routeOf(card).covered) card.tapped() }
}
