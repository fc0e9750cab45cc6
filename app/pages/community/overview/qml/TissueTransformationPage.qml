// The organisation wizard's introduction.
import QtQuick
import Korvella.L10n

TissueTransformationStep {
    objectName: "tissueTransformationPage"
    title: Tr.coOrgTitle
    heading: Tr.coOrgHeading
    text: Tr.coOrgText
    buttonText: Tr.coGetStarted
    showIcon: false
    next: 1
}
