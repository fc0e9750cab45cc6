// Step 2: the rules channel and the updates channel (the rows choose nothing yet).
import QtQuick
import Korvella.L10n
import Korvella.Components

TissueTransformationStep {
    objectName: "tissueTransformationTwoPage"
    title: Tr.coStep(String(2))
    heading: Tr.coStepTwoHeading
    text: Tr.coStepTwoText
    next: 3
    FormSection {
        width: parent.width
        ListItemWithChevron { title: Tr.coRulesChannel }
    }
    TissueTransformationStep.Note { text: Tr.coRulesChannelNote }
    FormSection {
        width: parent.width
        ListItemWithChevron { title: Tr.coUpdatesChannel }
    }
    TissueTransformationStep.Note { text: Tr.coUpdatesChannelNote }
}
