// The card about a community: a blurred band, its icon, name and member count, and for a joined community
// "View community", which switches home to it and closes the card.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: card
    objectName: "communityInfoSheet"
    property alias communityId: model.communityId
    property alias record: model.record
    readonly property alias model: model
    // Rounded as the dialog that holds it; the band across the top follows the corners.
    property real cornerRadius: 0
    implicitWidth: 400
    implicitHeight: model.cardHeight
    height: implicitHeight
    color: Theme.tokens.colors.background03
    clip: true
    radius: cornerRadius

    CommunityInfoSheetModel { id: model }

    BlurredBg {
        width: parent.width
        height: 120
        designWidth: 375
        ovalOpacity: 0.8
        blurSigma: 60
        topCornerRadius: card.cornerRadius
    }
    DragIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.tokens.colors.fill06
    }
    Column {
        x: 16
        y: 60
        width: parent.width - 32
        spacing: 24
        Row {
            width: parent.width
            spacing: 12
            CommunityIcon {
                name: model.name
                icon: model.icon
                size: 80
                radius: 40
            }
            Column {
                width: parent.width - 92
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    objectName: "communityInfoName"
                    width: parent.width
                    text: model.name
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Text {
                    objectName: "communityInfoMembers"
                    width: parent.width
                    text: model.membersText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 13
                    color: Theme.tokens.colors.text03
                }
            }
        }
        AppFilledButton {
            objectName: "communityInfoView"
            visible: model.joined
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: Tr.communityCardView
            pressHandler: () => {
                model.viewCommunity()
                DialogHost.popRoute(card)
            }
        }
    }
}
