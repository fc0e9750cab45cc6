// The desktop wizard: every step side by side in one 480-wide dialog that slides between them, its height following
// the current step. Steps only move forward through what they hand on; nothing survives the dialog.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.JoinExistingCommunity
import Korvella.CreateCommunity

Item {
    id: dialog
    objectName: "createCommunityWizardDialog"
    readonly property alias wizard: wizard
    readonly property alias pager: pager
    implicitWidth: 480
    implicitHeight: wizard.stepHeight
    width: implicitWidth
    height: implicitHeight
    clip: true
    Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

    CreateCommunityWizardModel { id: wizard }

    // Under the steps, so a step whose own frame is lower than the dialog shows no seam.
    Rectangle { anchors.fill: parent; radius: 16; color: Theme.tokens.colors.fill04 }

    function close() { DialogHost.popRoute(dialog) }

    Component {
        id: templateStep
        CreateCommunityWizardPage {
            inDialog: true
            onSelected: (row) => wizard.selectTemplate(row)
            onJoinRequested: wizard.joinCommunityStep()
            onCloseRequested: dialog.close()
        }
    }
    Component {
        id: sizeStep
        CommunitySizePage {
            onChosen: (size) => wizard.chooseSize(size)
            onBackRequested: wizard.back()
            onCloseRequested: dialog.close()
        }
    }
    Component {
        id: joinStep
        JoinExistingCommunityPage { width: 480; color: "transparent" }
    }
    Component {
        id: createStep
        CreateYourOwnCommunityPage {
            templateId: wizard.templateId
            onBackRequested: wizard.back()
            onCreatedCommunity: (communityId, welcomeChannelId) => wizard.created(communityId, welcomeChannelId)
        }
    }
    Component {
        id: inviteStep
        InitializeInvitationPage {
            communityId: wizard.communityId
            channelId: wizard.welcomeChannelId
            onCloseRequested: dialog.close()
        }
    }

    Row {
        id: pager
        objectName: "wizardPager"
        x: -wizard.pageIndex * 480
        Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        // One slot per place in the pager, so a step keeps its state while later ones come and go.
        Loader {
            objectName: "wizardStep_template"
            width: 480; height: dialog.height
            sourceComponent: templateStep
        }
        Loader {
            objectName: "wizardStep_" + (wizard.pages.length > 1 ? wizard.pages[1] : "")
            width: 480; height: dialog.height
            active: wizard.pages.length > 1
            sourceComponent: wizard.step === 2 ? joinStep : sizeStep
        }
        Loader {
            objectName: "wizardStep_create"
            width: 480; height: dialog.height
            active: wizard.templateId.length > 0 && wizard.step !== 2
            sourceComponent: createStep
        }
        Loader {
            objectName: "wizardStep_invite"
            width: 480; height: dialog.height
            active: wizard.communityId.length > 0
            sourceComponent: inviteStep
        }
    }
}
