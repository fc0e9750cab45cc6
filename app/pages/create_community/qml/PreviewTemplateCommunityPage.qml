// The four themed templates in tabs, each with its mock-up; the split button starts the create step with the tab's
// pair, mapped as the size step maps it: "Club Community" the first id, "Friend Community" the second.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateCommunity

WizardStepFrame {
    id: page
    objectName: "previewTemplateCommunityPage"
    heightCap: 600
    height: 600
    property int currentIndex: 0
    readonly property var tabs: [
        { title: Tr.createCommunityGame, description: Tr.createCommunityGameText, first: 2, second: 7 },
        { title: Tr.createCommunityCampus, description: Tr.createCommunityCampusText, first: 3, second: 8 },
        { title: Tr.createCommunityCompany, description: Tr.createCommunityCompanyText, first: 4, second: 9 },
        { title: Tr.createCommunityArtists, description: Tr.createCommunityArtistsText, first: 5, second: 10 }
    ]
    onCloseRequested: DialogHost.popRoute(page)

    CreateCommunityWizardModel { id: preview }

    Row {
        id: tabBar
        objectName: "previewTabs"
        width: parent.width
        Repeater {
            model: page.tabs
            Item {
                required property var modelData
                required property int index
                objectName: "previewTab" + index
                width: Math.max(35, Math.min(140, title.implicitWidth + 24))
                height: 36
                Text {
                    id: title
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, 116)
                    elide: Text.ElideRight
                    text: modelData.title
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: index === page.currentIndex ? Font.DemiBold : Font.Normal
                    color: index === page.currentIndex ? Theme.tokens.colors.text01 : Theme.tokens.colors.text03
                }
                Rectangle {
                    visible: index === page.currentIndex
                    anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                    width: title.width; height: 2; radius: 1
                    color: Theme.tokens.colors.primary03
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: page.currentIndex = index }
            }
        }
    }
    // One page per tab, made when first shown and kept, so each template is fetched once.
    Item {
        anchors { top: tabBar.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: footer.top; bottomMargin: 12 }
        clip: true
        Repeater {
            model: page.tabs
            Loader {
                required property var modelData
                required property int index
                anchors.fill: parent
                visible: index === page.currentIndex
                active: visible || item !== null
                sourceComponent: Flickable {
                    contentHeight: tabColumn.implicitHeight
                    clip: true
                    Column {
                        id: tabColumn
                        width: parent.width
                        spacing: 12
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: modelData.description
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 13
                            color: Theme.tokens.colors.text02
                        }
                        Rectangle {
                            width: parent.width
                            height: mock.implicitHeight + 24
                            radius: 16
                            color: Theme.tokens.colors.background02
                            border.width: 1
                            border.color: Theme.tokens.colors.border05
                            CommunityTemplateWidget {
                                id: mock
                                objectName: "previewMock" + index
                                x: 12; y: 12
                                width: parent.width - 24
                                templateId: modelData.second
                            }
                        }
                    }
                }
            }
        }
    }
    Column {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        spacing: 12
        Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.border05 }
        Text {
            text: Tr.createCommunityUseTemplate
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text01
        }
        Rectangle {
            width: parent.width
            height: 52
            radius: 26
            color: Theme.tokens.colors.primary03
            component Half: Item {
                id: half
                property string title
                property string subtitle
                signal tapped()
                width: parent.width / 2
                height: 52
                Column {
                    anchors.centerIn: parent
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: half.title; color: "white"; font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: half.subtitle; color: "white"; opacity: 0.8; font.family: Theme.controls.fontFamily; font.pixelSize: 11 }
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: half.tapped() }
            }
            Row {
                anchors.fill: parent
                Half {
                    objectName: "previewFriend"
                    title: Tr.createCommunityFriend
                    subtitle: Tr.createCommunityPreviewFriendText
                    onTapped: preview.openCreateStep(page.tabs[page.currentIndex].second)
                }
                Half {
                    objectName: "previewClub"
                    title: Tr.createCommunityClub
                    subtitle: Tr.createCommunityPreviewClubText
                    onTapped: preview.openCreateStep(page.tabs[page.currentIndex].first)
                }
            }
            Rectangle { anchors.centerIn: parent; width: 1; height: 28; color: "white"; opacity: 0.5 }
        }
    }
}
