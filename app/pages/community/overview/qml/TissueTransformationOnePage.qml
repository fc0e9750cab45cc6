// Step 1: the moderation settings an organisation community must have.
import QtQuick
import Korvella.L10n
import Korvella.Components

TissueTransformationStep {
    objectName: "tissueTransformationOnePage"
    title: Tr.coStep(String(1))
    heading: Tr.coStepOneHeading
    text: Tr.coStepOneText
    next: 2
    FormSection {
        width: parent.width
        SwitchListItem { objectName: "stepOneSwitch1"; name: "1"; title: Tr.coVerifiedEmail; subtitle: Tr.coVerifiedEmailNote
                         maxLines: 3; defaultHeight: false }
        SwitchListItem { objectName: "stepOneSwitch2"; name: "2"; title: Tr.coScanMessages; subtitle: Tr.coScanMessagesNote
                         maxLines: 3; defaultHeight: false }
    }
}
