// The first step: one's own community or one of the four themed templates, or joining instead.
import QtQuick
import Korvella.Design
import Korvella.L10n

WizardStepFrame {
    id: page
    objectName: "createCommunityWizardPage"
    heightCap: 700
    signal selected(int row)
    signal joinRequested()
    readonly property string art: "qrc:/qt-project.org/imports/Korvella/CreateCommunity/assets/svg/"

    component Section: Rectangle {
        default property alias rows: list.data
        width: parent.width
        height: list.implicitHeight
        radius: 8
        color: Theme.tokens.colors.background01
        Column { id: list; width: parent.width }
    }
    component SectionTitle: Text {
        font.family: Theme.controls.fontFamily
        font.pixelSize: 13
        color: Theme.tokens.colors.text03
    }

    Column {
        width: parent.width
        spacing: 12
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.createCommunityTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.createCommunityIntro
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
        }
        Section {
            CreateCommunityLargeFormItem {
                objectName: "templateRow0"
                image: page.art + "Self created.svg"
                title: Tr.createCommunityMyOwn
                onTapped: page.selected(0)
            }
        }
        SectionTitle { text: Tr.createCommunityFromTemplate }
        Section {
            CreateCommunityLargeFormItem {
                objectName: "templateRow1"; image: page.art + "Game.svg"; title: Tr.createCommunityGame; divider: true
                onTapped: page.selected(1)
            }
            CreateCommunityLargeFormItem {
                objectName: "templateRow2"; image: page.art + "Campus live.svg"; title: Tr.createCommunityCampus; divider: true
                onTapped: page.selected(2)
            }
            CreateCommunityLargeFormItem {
                objectName: "templateRow3"; image: page.art + "Friend.svg"; title: Tr.createCommunityCompany; divider: true
                onTapped: page.selected(3)
            }
            CreateCommunityLargeFormItem {
                objectName: "templateRow4"; image: page.art + "Artists and Creators.svg"; title: Tr.createCommunityArtists
                onTapped: page.selected(4)
            }
        }
    }
    AppFilledButton {
        objectName: "joinCommunityButton"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        size: ButtonStyle.ButtonSize.Large
        label: Tr.createCommunityJoin
        pressHandler: () => page.joinRequested()
    }
}
