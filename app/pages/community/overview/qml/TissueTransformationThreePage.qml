// Step 3: two suggested settings and the agreement; "Finish Setup" closes the wizard's pages.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

TissueTransformationStep {
    objectName: "tissueTransformationThreePage"
    title: Tr.coStep(String(3))
    heading: Tr.coStepThreeHeading
    text: Tr.coStepThreeText
    buttonText: Tr.coFinishSetup
    onFinished: community.closeWizard()
    FormSection {
        width: parent.width
        SwitchListItem { objectName: "stepThreeSwitch1"; name: "1"; title: Tr.coMentionsOnly }
        SwitchListItem { objectName: "stepThreeSwitch2"; name: "2"; title: Tr.coRemoveEveryone; maxLines: 2
                         defaultHeight: false }
    }
    TissueTransformationStep.Note { text: Tr.coVerifiedEmailNote }
    FormSection {
        width: parent.width
        title: Tr.coFollowRules
        SwitchListItem { objectName: "stepThreeSwitch3"; name: "3"; title: Tr.coAgree }
    }
    Text {
        objectName: "guidelinesText"
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        // The part between the two "#" is drawn in the primary colour; it is not a link.
        text: { const m = /#(.*)#/.exec(Tr.coGuidelines); const plain = s => s.replace(/&/g, "&amp;").replace(/</g, "&lt;")
                return m ? plain(Tr.coGuidelines.slice(0, m.index)) + "<font color=\"" + Theme.tokens.colors.primary01 + "\">"
                           + plain(m[1]) + "</font>" + plain(Tr.coGuidelines.slice(m.index + m[0].length))
                         : plain(Tr.coGuidelines) }
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: Theme.tokens.colors.text03
    }
}
