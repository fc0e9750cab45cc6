// One public community among the desktop explore results: banner, icon, highlighted name and description,
// member count and its join or view action.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: card
    property string communityId
    property string richName
    property string richDescription
    property string icon
    // The banner's address, already chosen by the results; the default banner without one.
    property string banner
    // The name without the search's highlight, for the icon's letters.
    property string name
    property string members
    property bool joined: false
    signal tapped()
    signal joinRequested()

    // The theme is read here once for the whole card, the button's colours included: each item naming it carries
    // its own attached theme and scope lookup.
    readonly property kvlDesignTokensBundle tokens: Theme.tokens
    readonly property string fontFamily: Theme.controls.fontFamily
    readonly property bool showsIcon: icon.trim().length > 0

    objectName: "exploreCard_" + communityId
    implicitHeight: 300
    radius: 12
    color: tokens.colors.background02
    border.color: tokens.colors.border01

    TapHandler { onTapped: card.tapped() }

    // The banner and the icon are drawn here rather than by their shared components, whose wrappers, loader and
    // theme reads were a third of a card. While the banner loads, its band is a plain box: the picture's own
    // placeholder was a copied 400x200 texture per card.
    // The banner's picture keeps its own 2:1 shape; cut here to the band, or it covers the name and the card's edge.
    // The band that cuts it is also the box shown while it loads: one item fewer than a box beside it.
    Rectangle {
        objectName: "bannerPlaceholder"
        width: parent.width
        height: 120
        clip: true
        color: bannerImage.status !== AppImage.Ready ? card.tokens.colors.fill02 : "transparent"
        AppImage {
            id: bannerImage
            objectName: "bannerImage"
            width: parent.width
            height: parent.width / 2
            url: card.banner.length > 0 ? card.banner : Identity.bannerAddress(0, "")
            cdnSize: [400, null]
            placeholderColor: "transparent"
        }
    }
    // Over the banner's lower 24 px; the banner and the icon have fixed sizes, so the places are numbers.
    Rectangle {
        objectName: "initialsBox"
        x: 16
        y: 96
        width: 48
        height: 48
        radius: 12
        clip: true
        visible: !card.showsIcon
        color: card.tokens.colors.primary02
        Text {
            objectName: "initials"
            x: 4
            width: 40
            height: 48
            text: card.showsIcon ? "" : Identity.initials(card.name)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
            elide: Text.ElideNone
            color: "white"
            font { family: card.fontFamily; pixelSize: 16; weight: Font.DemiBold }
            lineHeight: 1.5
        }
    }
    AppImage {
        objectName: "communityImage"
        x: 16
        y: 96
        width: 48
        height: 48
        visible: card.showsIcon
        url: card.icon
        radius: 12
        cdnSize: [80, 80]
    }
    // Placed by bindings, not anchors: anchors settle only after the texts were first laid out at width 0.
    // Below the name, each text's place is one binding on the one above: a Column added an item and its own layout pass.
    Text {
        id: nameText
        objectName: "exploreCardName"
        x: 16
        y: 152  // 8 below the icon
        width: card.width - 32
        textFormat: Text.StyledText
        text: card.richName
        font { family: card.fontFamily; pixelSize: 16; weight: Font.DemiBold }
        color: card.tokens.colors.text01
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: descriptionText
        x: 16
        y: nameText.y + nameText.height + 6
        width: card.width - 32
        visible: text.length > 0
        textFormat: Text.StyledText
        text: card.richDescription
        font { family: card.fontFamily; pixelSize: 13 }
        color: card.tokens.colors.text02
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 2
    }
    Text {
        x: 16
        y: descriptionText.visible ? descriptionText.y + descriptionText.height + 6 : descriptionText.y
        text: card.members
        font { family: card.fontFamily; pixelSize: 12 }
        color: card.tokens.colors.text03
    }
    // One button that takes the filled look to join and the outlined one to view, drawn by one item: the full
    // control was a sixth of every card. No OnEnterKey encloses the results, so it hooks no Enter action.
    KvlLightButton {
        id: actionButton
        // Bindings rather than anchors, which cost each card an anchor set of its own.
        x: card.width - width - 16
        y: card.height - height - 16
        objectName: card.joined ? "exploreView" : "exploreJoin"
        label: card.joined ? Tr.exploreView : Tr.join
        size: ButtonStyle.ButtonSize.Small
        // At rest the theme's ready colour sets; the rules only while the button is used.
        colors: !hovered && !visualFocus && !pressed
                ? (card.joined ? card.tokens.buttons.outlined : card.tokens.buttons.filledPrimary)
                : card.joined
                ? ButtonStyle.outlined(card.tokens, false, hovered, visualFocus, pressed, false, false, null)
                : ButtonStyle.filled(card.tokens, ButtonStyle.FilledVariant.Primary, false, hovered, visualFocus,
                                     pressed)
        onClicked: card.joined ? card.tapped() : card.joinRequested()
    }
}
