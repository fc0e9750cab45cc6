// The first step: one's own community or one of the four themed templates, or joining instead.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateCommunity

WizardStepFrame {
    id: page
    objectName: "createCommunityWizardPage"
    heightCap: 700
    // In the wizard's dialog the steps are its own; alone (a mobile browser) a choice opens the next route.
    property bool inDialog: false
    ownPage: !inDialog
    signal selected(int row)
    signal joinRequested()
    onSelected: (row) => { if (!inDialog) routes.routeTemplateChosen(row) }
    onJoinRequested: { if (!inDialog) routes.routeJoin() }
    onCloseRequested: { if (!inDialog) DialogHost.popRoute(page) }

    CreateCommunityWizardModel { id: routes }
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
        Item {
            width: parent.width
            height: fromTemplate.implicitHeight
            SectionTitle { id: fromTemplate; text: Tr.createCommunityFromTemplate }
            Text {
                objectName: "previewTemplateLink"
                visible: routes.mobileBrowser
                anchors.right: parent.right
                text: Tr.createCommunityPreviewTemplate
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: Theme.tokens.colors.primary03
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: routes.openPreview() }
            }
        }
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
