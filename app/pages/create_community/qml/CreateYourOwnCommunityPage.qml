// The create step: icon and name, then "Create Community" with the template id the earlier steps chose.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.CreateCommunity

WizardStepFrame {
    id: page
    objectName: "createYourOwnCommunityPage"
    heightCap: 480
    property string templateId: route.templateId
    property bool showBack: !route.routed
    readonly property alias model: create
    signal createdCommunity(string communityId, string welcomeChannelId)
    signal backRequested()
    onCloseRequested: create.closeToHome()

    CreateCommunityModel {
        id: create
        templateId: page.templateId
        opensInvitation: page.route.routed
        onCreated: (communityId, welcomeChannelId) => page.createdCommunity(communityId, welcomeChannelId)
    }

    function submit() {
        const values = form.formState.values
        const name = values.name === undefined || values.name === null ? "" : String(values.name)
        return create.create(name, values.icon)
    }

    Flickable {
        id: scroll
        objectName: "createScroll"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top; bottomMargin: 12 }
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            width: scroll.width
            spacing: 8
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
            PowerForm {
                id: form
                width: parent.width
                validateMode: ValidateMode.onChange
                initValue: ({ name: create.defaultName })
                Column {
                    width: parent.width
                    spacing: 8
                    ImageFormField {
                        objectName: "communityIcon"
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "icon"
                        size: Qt.size(88, 88)
                        radius: 24
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: Tr.createCommunityIconNote
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                    FormSection {
                        width: parent.width
                        decorated: false
                        title: Tr.createCommunityName
                        InputField {
                            objectName: "communityNameField"
                            width: parent.width
                            name: "name"
                        }
                    }
                }
            }
            // A page of its own shows the community to be, redrawn with each keystroke and each picked icon.
            Text {
                visible: page.ownPage
                text: Tr.createCommunityPreview
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: Theme.tokens.colors.text03
            }
            // The whole mock-up in the room the form leaves, shrunk down to a readable size; past that it scrolls.
            Item {
                id: previewBox
                objectName: "createPreviewBox"
                visible: page.ownPage
                width: parent.width
                readonly property real natural: previewLoader.item ? previewLoader.item.implicitHeight : 0
                readonly property real shrink: natural > 0 ? Math.max(0.6, Math.min(1, (scroll.height - y) / natural)) : 1
                height: natural * shrink
                Loader {
                    id: previewLoader
                    objectName: "createPreviewLoader"
                    active: page.ownPage
                    // A phone's width at most: on a wide window the banner would fill the page.
                    width: Math.min(parent.width, 360)
                    x: (parent.width - width) / 2
                    scale: previewBox.shrink
                    transformOrigin: Item.Top
                    sourceComponent: CommunityTemplateWidget {
                        objectName: "createPreview"
                        width: parent ? parent.width : 0
                        templateId: parseInt(page.templateId) || 0
                        name: form.formState.values.name
                        iconFile: {
                            const icon = FormResource.of(form.formState.values.icon)
                            return icon !== undefined && icon.isLocal ? icon.path : ""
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
        Text {
            objectName: "guidelineLine"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: Tr.createCommunityGuidelinePrefix + "<a href=\"" + create.guidelineUrl + "\">" + Tr.createCommunityGuideline + "</a>" + Tr.createCommunityGuidelineSuffix
            linkColor: Theme.tokens.colors.primary03
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text03
            onLinkActivated: create.openGuideline()
        }
        Item {
            width: parent.width
            height: createButton.height
            AppTextButton {
                objectName: "createBack"
                visible: page.showBack
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                label: Tr.createCommunityBack
                pressHandler: () => page.backRequested()
            }
            AppFilledButton {
                id: createButton
                objectName: "createCommunityButton"
                anchors.right: parent.right
                width: page.ownPage ? parent.width : implicitWidth
                size: page.ownPage ? ButtonStyle.ButtonSize.Large : ButtonStyle.ButtonSize.Medium
                glyph: page.ownPage ? 0xF1F8 : 0
                label: Tr.createCommunityButton
                loading: create.busy
                pressHandler: () => page.submit()
            }
        }
    }
}
