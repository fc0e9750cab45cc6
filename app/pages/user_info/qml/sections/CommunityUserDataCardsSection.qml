// "Data Cards": the member's app cards as a paged carousel, each page a little narrower than the card so the
// neighbours show; one's own card adds "Manage". No cards, no space.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: root
    objectName: "communityUserDataCardsSection"
    required property QtObject sections
    readonly property var cards: sections.dataCards
    visible: cards.length > 0
    height: visible ? implicitHeight : 0
    UserInfoSheetSectionTitle {
        width: parent.width
        title: Tr.uisDataCards
        trailing: root.sections.manageCards ? manageLink : null
    }
    Component {
        id: manageLink
        AppLinkButton {
            objectName: "dataCardsManage"
            label: Tr.uisManage
            pressHandler: () => management.open()
        }
    }
    ListView {
        id: carousel
        objectName: "dataCardsCarousel"
        width: parent.width
        height: 216
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 12
        preferredHighlightEnd: width - 12
        spacing: 0
        clip: true
        model: root.cards
        delegate: Item {
            required property var modelData
            width: carousel.width - 24
            height: carousel.height
            CommunityUserDataCardItem {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                card: parent.modelData
            }
        }
    }
    DataCardsManagementLauncher {
        id: management
        sections: root.sections
    }
}
