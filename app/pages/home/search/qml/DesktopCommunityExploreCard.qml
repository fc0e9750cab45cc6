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
    property string banner
    // The name without the search's highlight, for the icon's letters.
    property string name
    property string members
    property bool joined: false
    signal tapped()
    signal joinRequested()

    objectName: "exploreCard_" + communityId
    implicitHeight: 300
    radius: 12
    color: Theme.tokens.colors.background02
    border.color: Theme.tokens.colors.border01
    clip: true

    TapHandler { onTapped: card.tapped() }

    CommunityBanner {
        id: bannerView
        width: parent.width
        height: 120
        bannerImage: card.banner
    }
    CommunityIcon {
        id: iconView
        x: 16
        y: bannerView.height - 24
        size: 48
        radius: 12
        icon: card.icon
        name: card.name
    }
    Column {
        anchors { top: iconView.bottom; topMargin: 8; left: parent.left; right: parent.right; margins: 16 }
        spacing: 6
        Text {
            objectName: "exploreCardName"
            width: parent.width
            textFormat: Text.StyledText
            text: card.richName
            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            visible: text.length > 0
            textFormat: Text.StyledText
            text: card.richDescription
            font { family: Theme.controls.fontFamily; pixelSize: 13 }
            color: Theme.tokens.colors.text02
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        Text {
            text: card.members
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
    }
    Loader {
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        sourceComponent: card.joined ? viewButton : joinButton
    }
    Component {
        id: joinButton
        AppFilledButton {
            objectName: "exploreJoin"
            label: Tr.join
            size: ButtonStyle.ButtonSize.Small
            pressHandler: function() { card.joinRequested() }
        }
    }
    Component {
        id: viewButton
        AppOutlinedButton {
            objectName: "exploreView"
            label: Tr.exploreView
            size: ButtonStyle.ButtonSize.Small
            pressHandler: function() { card.tapped() }
        }
    }
}
