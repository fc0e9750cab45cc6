// The second step: a club takes the pair's first template id, a friend community and the skip link the second.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

WizardStepFrame {
    id: page
    objectName: "communitySizePage"
    heightCap: 404
    // Reached by its own route there is no step to go back to.
    property bool showBack: !route.routed
    signal chosen(int size)
    signal backRequested()
    onChosen: (size) => { if (route.routed) route.chooseSize(size) }
    onCloseRequested: { if (route.routed) DialogHost.popRoute(page) }
    readonly property string art: "qrc:/qt-project.org/imports/Korvella/CreateCommunity/assets/svg/"

    Column {
        width: parent.width
        spacing: 12
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.createCommunitySizeTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.createCommunitySizeText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
        }
        Text {
            text: Tr.createCommunitySelectScale
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.text03
        }
        Rectangle {
            width: parent.width
            height: sizes.implicitHeight
            radius: 8
            color: Theme.tokens.colors.background01
            Column {
                id: sizes
                width: parent.width
                CreateCommunityLargeFormItem {
                    objectName: "clubCommunityRow"; image: page.art + "group.svg"; divider: true
                    title: Tr.createCommunityClub; subtitle: Tr.createCommunityClubSubtitle
                    onTapped: page.chosen(0)
                }
                CreateCommunityLargeFormItem {
                    objectName: "friendCommunityRow"; image: page.art + "Friend.svg"
                    title: Tr.createCommunityFriend; subtitle: Tr.createCommunityFriendSubtitle
                    onTapped: page.chosen(1)
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            Text {
                objectName: "skipQuestion"
                text: Tr.createCommunitySkip
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: Theme.tokens.colors.primary03
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: page.chosen(2) }
            }
            Text {
                text: Tr.createCommunitySkipTail
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: Theme.tokens.colors.text03
            }
        }
    }
    AppTextButton {
        objectName: "sizeBack"
        visible: page.showBack
        anchors { left: parent.left; bottom: parent.bottom }
        label: Tr.createCommunityBack
        pressHandler: () => page.backRequested()
    }
}
